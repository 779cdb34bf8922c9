#include "platform/physics/WheelMount.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

bool CaptureWheelMount(const GameObject& wheel, Vec3& localPosition, Quat& localRotation) {
    const Rigidbody* rb = wheel.GetComponentInParent<Rigidbody>();
    if (!rb) return false;
    const Transform& rt = rb->transform();
    localPosition = rt.InverseTransformPoint(wheel.transform().position());
    localRotation = (rt.rotation().Inverse() * wheel.transform().rotation()).Normalized();
    return true;
}

} // namespace eng
