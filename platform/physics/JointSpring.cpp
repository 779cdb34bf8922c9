#include "platform/physics/JointSpring.h"

#include "platform/Reflect.h"

namespace eng {

void JointSpring::Describe(RecordBuilder<JointSpring>& r) {
    r.Field("spring", &JointSpring::spring);
    r.Field("damper", &JointSpring::damper);
    r.Field("targetPosition", &JointSpring::targetPosition);
}

} // namespace eng
