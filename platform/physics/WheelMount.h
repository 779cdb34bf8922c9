#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class GameObject;

// Where a wheel sits on its car body, taken once so that suspension travel is
// measured from it: the wheel's position and rotation in the body's frame.
// False when the wheel has no rigid body above it.
bool CaptureWheelMount(const GameObject& wheel, Vec3& localPosition, Quat& localRotation);

} // namespace eng
