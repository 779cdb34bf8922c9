#include "platform/physics/PolygonCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/ShapeBuilder.h"

namespace eng {

void PolygonCollider::CreateShapes(ShapeBuilder& shapes) const {
    std::vector<Vec2> moved(points);
    for (Vec2& p : moved) p += offset;
    shapes.AddPolygon(moved.data(), moved.size());
}

} // namespace eng

using eng::PolygonCollider;
CREST_COMPONENT(PolygonCollider) {
    eng::DescribeColliderFields(t);
    t.Field("points", &PolygonCollider::points);
}
