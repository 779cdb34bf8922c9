#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {

// A smooth path through points placed in the scene (a Catmull-Rom curve that
// passes through every point), sampled by the fraction of its length, so that
// equal steps of the fraction are equal distances along it. A closed path
// runs on from the last point back to the first, smoothly through both.
class SplinePath : public Component {
public:
    std::vector<Vec3> points;  // world positions, in path order
    int samplesPerSpan = 8;    // accuracy of the length table
    bool closed = false;       // a loop (needs three points; fewer stay open)

    void Awake() override;

    // The position at `fraction` of the length (0 the first point, 1 the last;
    // outside that range the ends). A path without points is the object's position.
    Vec3 PointAt(float fraction) const;
    float Length() const;
    // Curve pieces between neighbouring points (0 for fewer than two points).
    int SegmentCount() const;
    bool IsLoop() const { return closed && points.size() >= 3; }
    // Rebuilds the length table after the points changed and tells the listeners.
    void Rebuild();

    // Called after every Rebuild, so that what is made from the path (an edge
    // line, a ground mesh) follows it. `owner` is the key to remove it by.
    void AddRefreshListener(const void* owner, std::function<void()> listener);
    void RemoveRefreshListener(const void* owner);

private:
    Vec3 OnSpan(size_t span, float t) const;
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
    std::vector<float> lengths_;  // cumulative length at each sample
    std::vector<Vec3> samples_;
};

} // namespace eng
