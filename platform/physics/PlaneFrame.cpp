#include "platform/physics/PlaneFrame.h"

#include <cmath>

#include "platform/Transform.h"

namespace eng {
namespace {
constexpr float kDegenerate = 1e-3f;
} // namespace

PlaneFrame PlaneFrame::Of(const Transform& t) {
    PlaneFrame f;
    Vec3 p = t.position();
    f.origin = p.XY();
    f.depth = p.z;
    Quat r = t.rotation();
    Vec3 s = t.lossyScale();

    Vec2 right = r.Right().XY(), forward = r.Forward().XY(), up = r.Up().XY();
    bool useForward = forward.SqrLength() > right.SqrLength();
    Vec2 side = useForward ? forward : right;
    float sideScale = std::fabs(useForward ? s.z : s.x);

    if (side.SqrLength() > kDegenerate) {
        f.ex = side.Normalized();
        Vec2 u = up - f.ex * Dot(up, f.ex);
        f.ey = u.SqrLength() > kDegenerate ? u.Normalized() : Perp(f.ex);
    } else if (up.SqrLength() > kDegenerate) {
        f.ey = up.Normalized();
        f.ex = {f.ey.y, -f.ey.x};
    }
    f.scale = {sideScale, std::fabs(s.y)};
    return f;
}

float PlaneAngleBetween(Quat base, Quat rotation) {
    Quat rel = (rotation * base.Inverse()).Normalized();
    Vec3 x = rel.Rotate(Vec3::Right());
    if (x.x * x.x + x.y * x.y < 1e-8f) {
        Vec3 y = rel.Rotate(Vec3::Up());
        return std::atan2(-y.x, y.y);
    }
    return std::atan2(x.y, x.x);
}

Quat PlaneRotation(float angleRadians, Quat base) {
    float h = angleRadians * 0.5f;
    Quat rz{0.0f, 0.0f, std::sin(h), std::cos(h)};
    return (rz * base).Normalized();
}

} // namespace eng
