#pragma once
#include "platform/math/Vec.h"

namespace eng {

class Collider;
class Rigidbody;

// The nearest collider a ray met.
struct RaycastHit {
    Vec3 point;              // in the physics plane, z taken from the ray's origin
    Vec3 normal;             // unit surface normal facing the ray
    float distance = 0.0f;   // from the origin along the ray, metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, if it is not static
};

} // namespace eng
