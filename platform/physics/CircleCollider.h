#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// A disc of `radius` around the collider's offset; the game's sphere
// volumes (mud detectors, proximity zones) are these.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void CreateShapes(ShapeBuilder& shapes) const override;
};

} // namespace eng
