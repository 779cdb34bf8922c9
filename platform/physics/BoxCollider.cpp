#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/ShapeBuilder.h"

namespace eng {

void BoxCollider::CreateShapes(ShapeBuilder& shapes) const {
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                       offset + Vec2{-h.x, h.y}};
    shapes.AddPolygon(corners, 4);
}

} // namespace eng

using eng::BoxCollider;
CREST_COMPONENT(BoxCollider) {
    eng::DescribeColliderFields(t);
    t.Field("size", &BoxCollider::size);
}
