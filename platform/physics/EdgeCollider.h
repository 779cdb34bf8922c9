#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

// An open line of edges through `points` (moved by the offset): the track's
// ground profile. Solid from both sides unless `oneSided`, in which case only
// the side to the right of the direction of travel along the points collides.
// Wheels roll across the joins smoothly.
class EdgeCollider : public Collider {
public:
    std::vector<Vec2> points;
    bool oneSided = false;

    void SetPoints(std::vector<Vec2> p) {
        points = std::move(p);
        Refresh();
    }

protected:
    void CreateShapes(ShapeBuilder& shapes) const override;
};

} // namespace eng
