#include "platform/physics/CircleCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/ShapeBuilder.h"

namespace eng {

void CircleCollider::CreateShapes(ShapeBuilder& shapes) const { shapes.AddCircle(offset, radius); }

} // namespace eng

using eng::CircleCollider;
CREST_COMPONENT(CircleCollider) {
    eng::DescribeColliderFields(t);
    t.Field("radius", &CircleCollider::radius);
}
