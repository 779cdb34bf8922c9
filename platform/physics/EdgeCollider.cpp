#include "platform/physics/EdgeCollider.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/ShapeBuilder.h"

namespace eng {

void EdgeCollider::CreateShapes(ShapeBuilder& shapes) const {
    std::vector<Vec2> moved(points);
    for (Vec2& p : moved) p += offset;
    shapes.AddChain(moved.data(), moved.size(), !oneSided);
}

} // namespace eng

using eng::EdgeCollider;
CREST_COMPONENT(EdgeCollider) {
    eng::DescribeColliderFields(t);
    t.Field("points", &EdgeCollider::points);
    t.Field("oneSided", &EdgeCollider::oneSided);
}
