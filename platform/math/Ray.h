#pragma once
#include <cmath>

#include "platform/math/Vec.h"

namespace eng {

// A half-line from an origin along a unit direction: touch rays and raycasts.
struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};

    constexpr Vec3 At(float t) const { return origin + direction * t; }

    // Distance along the ray to the plane z = planeZ; false when parallel or behind.
    bool IntersectPlaneZ(float planeZ, float& t) const {
        if (std::fabs(direction.z) < 1e-8f) return false;
        t = (planeZ - origin.z) / direction.z;
        return t >= 0.0f;
    }
    // Plane through `point` with normal `normal`.
    bool IntersectPlane(Vec3 point, Vec3 normal, float& t) const {
        float d = Dot(direction, normal);
        if (std::fabs(d) < 1e-8f) return false;
        t = Dot(point - origin, normal) / d;
        return t >= 0.0f;
    }
};

} // namespace eng
