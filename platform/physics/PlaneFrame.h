#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace eng {

class Transform;

// How an object's side-view coordinates lie in the physics plane (world x-y).
// Collider points, offsets and sizes are side-view coordinates: x along the
// object's own axis that lies in the plane (its forward for an object turned
// to face along the track, as cars are at yaw 90; its right for an object at
// yaw 0), y along its up. A mirrored object (yaw 180 or -90) mirrors its
// shapes with it, and its scale along those two axes scales them.
struct PlaneFrame {
    Vec2 origin;
    Vec2 ex{1.0f, 0.0f};
    Vec2 ey{0.0f, 1.0f};
    Vec2 scale{1.0f, 1.0f};
    float depth = 0.0f; // world z of the object

    static PlaneFrame Of(const Transform& t);

    Vec2 ToWorld(Vec2 local) const { return origin + ex * (local.x * scale.x) + ey * (local.y * scale.y); }
    Vec2 DirectionToWorld(Vec2 local) const { return ex * local.x + ey * local.y; }
    // Radii grow with the larger of the two in-plane scales.
    float ScaleRadius(float r) const { return r * (scale.x > scale.y ? scale.x : scale.y); }
    bool mirrored() const { return Cross(ex, ey) < 0.0f; }
};

// The 2D angle (radians, counter-clockwise) of the rotation about world z that
// takes `base` to `rotation`, i.e. rotation ~= Rz(angle) * base.
float PlaneAngleBetween(Quat base, Quat rotation);
// Rz(angle) * base.
Quat PlaneRotation(float angleRadians, Quat base);

} // namespace eng
