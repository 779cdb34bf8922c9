#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

// A simple polygon through `points` (moved by the offset), convex or not,
// in either winding.
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

    void SetPoints(std::vector<Vec2> p) {
        points = std::move(p);
        Refresh();
    }

protected:
    void CreateShapes(ShapeBuilder& shapes) const override;
};

} // namespace eng
