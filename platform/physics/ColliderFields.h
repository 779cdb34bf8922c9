#pragma once
// The data fields every collider type shares, for their CREST_COMPONENT blocks.
#include "platform/Reflect.h"
#include "platform/physics/Collider.h"

namespace eng {

template <class T>
void DescribeColliderFields(TypeBuilder<T>& t) {
    t.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    t.Field("material", static_cast<PhysicsMaterial T::*>(&Collider::material));
    t.Field("offset", static_cast<Vec2 T::*>(&Collider::offset));
    t.Op("Refresh", static_cast<void (T::*)()>(&Collider::Refresh));
}

} // namespace eng
