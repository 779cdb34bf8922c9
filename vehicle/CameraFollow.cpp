#include "vehicle/CameraFollow.h"

#include <algorithm>

#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {
namespace {
// Quaternion linear interpolation along the shorter arc, normalised.
eng::Quat Nlerp(eng::Quat a, eng::Quat b, float t) {
    if (eng::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return eng::Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

void CameraFollow::Start() {
    if (!car) car = gameObject().world().FindWithTag("Player");
}

void CameraFollow::FixedUpdate() {
    if (!car || Dead) return;
    transform().SetPosition(car->transform().position() + eng::Vec3(x, y, z));
}

void CameraFollow::LateUpdate() {
    const float k = std::clamp(gameObject().world().time().deltaTime * speed, 0.0f, 1.0f);
    if (!car || car->destroyed()) car = gameObject().world().FindWithTag("Player");
    if (WreckMove) {
        x = Lerp(x, xW, k);
        y = Lerp(y, yW, k);
        z = Lerp(z, zW, k);
        return;
    }
    if (EndMove) {
        x = Lerp(x, xE, k);
        y = Lerp(y, yE, k);
        z = Lerp(z, zE, k);
        transform().SetRotation(Nlerp(transform().rotation(), eng::Quat::Euler(xR, yR, 0.0f), k));
    }
    if (StartMove) {
        x = Lerp(x, xStart, k);
        y = Lerp(y, yStart, k);
        z = Lerp(z, zStart, k);
        transform().SetRotation(Nlerp(transform().rotation(), eng::Quat::Euler(5.0f, 30.0f, 0.0f), k));
    }
}

} // namespace game

using game::CameraFollow;
CREST_COMPONENT(CameraFollow) {
    t.Field("speed", &CameraFollow::speed);
    t.Field("xStart", &CameraFollow::xStart);
    t.Field("yStart", &CameraFollow::yStart);
    t.Field("zStart", &CameraFollow::zStart);
    t.Field("x", &CameraFollow::x);
    t.Field("y", &CameraFollow::y);
    t.Field("z", &CameraFollow::z);
    t.Field("xE", &CameraFollow::xE);
    t.Field("yE", &CameraFollow::yE);
    t.Field("zE", &CameraFollow::zE);
    t.Field("xR", &CameraFollow::xR);
    t.Field("yR", &CameraFollow::yR);
    t.Field("zR", &CameraFollow::zR);
    t.Field("EndMove", &CameraFollow::EndMove);
    t.Field("StartMove", &CameraFollow::StartMove);
    t.Field("Dead", &CameraFollow::Dead);
    t.Field("xW", &CameraFollow::xW);
    t.Field("yW", &CameraFollow::yW);
    t.Field("zW", &CameraFollow::zW);
    t.Field("WreckMove", &CameraFollow::WreckMove);
    t.Field("car", &CameraFollow::car);
}
