#include "platform/math/Quat.h"

#include "platform/math/Mat3.h"

namespace eng {

Vec3 Quat::ToEuler() const { return Mat3::FromQuat(*this).ToEuler(); }

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 0.5f) return {};
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-8f) {
        // Looking along up: any right-hand side will do, pick a stable one.
        r = Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f);
        if (r.SqrLength() < 1e-8f) r = Vec3::Right();
    }
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    return Mat3::FromColumns(r, u, f).ToQuat();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d > 1.0f - 1e-6f) return {};
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

} // namespace eng
