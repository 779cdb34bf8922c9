#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// A rectangle of `size` centred on the collider's offset.
class BoxCollider : public Collider {
public:
    Vec2 size{1.0f, 1.0f};

protected:
    void CreateShapes(ShapeBuilder& shapes) const override;
};

} // namespace eng
