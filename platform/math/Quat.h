#pragma once
#include <cmath>

#include "platform/math/Vec.h"

namespace eng {

// A rotation. Euler angles are degrees applied about z, then x, then y
// (R = Ry * Rx * Rz on column vectors), so (pitch, yaw, roll) read as a camera
// would: positive x pitches the local +z down, positive y turns it toward +x.
struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f,
              hz = zDeg * Mathf::Deg2Rad * 0.5f;
        float cx = std::cos(hx), sx = std::sin(hx);
        float cy = std::cos(hy), sy = std::sin(hy);
        float cz = std::cos(hz), sz = std::sin(hz);
        // Expanded Qy * Qx * Qz.
        return {cy * sx * cz + sy * cx * sz,
                sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }

    // Euler angles in degrees, each in [0, 360), the way transforms report them.
    // At straight up/down pitch the roll is folded into the yaw.
    Vec3 ToEuler() const;

    // Rotation whose local +z points along forward and local +y is as close to up as it can be.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const { return Rotate(v); }
    constexpr Vec3 Rotate(Vec3 v) const {
        // v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;

    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
    // For unit quaternions, which every constructor here returns, this equals Conjugate.
    Quat Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n < Mathf::Epsilon) return {};
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < Mathf::Epsilon) return {};
        return {x / n, y / n, z / n, w / n};
    }

    constexpr Vec3 Right() const { return Rotate(Vec3::Right()); }
    constexpr Vec3 Up() const { return Rotate(Vec3::Up()); }
    constexpr Vec3 Forward() const { return Rotate(Vec3::Forward()); }
};

constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

} // namespace eng
