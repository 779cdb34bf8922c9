#pragma once
#include "platform/math/Vec.h"

namespace eng {

class Collider;

// Where a wheel touches the ground, as its wheel component last saw it.
struct WheelHit {
    Vec3 point;                  // contact point (z of the wheel)
    Vec3 normal;                 // ground normal, toward the wheel
    Vec3 forwardDir;             // along the ground in the car's driving direction
    Collider* collider = nullptr; // the ground
    float dynamicFriction = 0.0f; // the ground's material
    float force = 0.0f;          // suspension force, newtons
    float forwardSlip = 0.0f;    // > 0 when the tyre spins faster than it rolls
    float sidewaysSlip = 0.0f;   // always 0 in the plane
};

} // namespace eng
