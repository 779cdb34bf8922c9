#include "platform/physics/PhysicsMaterial.h"

#include "platform/Reflect.h"

namespace eng {

void PhysicsMaterial::Describe(RecordBuilder<PhysicsMaterial>& r) {
    r.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction);
    r.Field("bounciness", &PhysicsMaterial::bounciness);
}

} // namespace eng
