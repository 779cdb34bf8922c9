#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {

// A smooth path through points placed in the scene (a Catmull-Rom curve that
// passes through every point), sampled by the fraction of its length, so that
// equal steps of the fraction are equal distances along it.
class SplinePath : public Component {
public:
    std::vector<Vec3> points;  // world positions, in path order
    int samplesPerSpan = 8;    // accuracy of the length table

    void Awake() override;

    // The position at `fraction` of the length (0 the first point, 1 the last;
    // outside that range the ends). A path without points is the object's position.
    Vec3 PointAt(float fraction) const;
    float Length() const;
    // Rebuilds the length table after the points changed.
    void Rebuild();

private:
    Vec3 OnSpan(size_t span, float t) const;
    std::vector<float> lengths_;  // cumulative length at each sample
    std::vector<Vec3> samples_;
};

} // namespace eng
