/*
 * Eases the camera and its pivot between three stands: normal car, big car and rim close-up.
 * LateUpdate picks the stand from Move and Rims, and Rims wins. The depth target cur slides on its
 * own between min and max, and the camera eases after it.
 */
#include "garage/MoveCamera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {


void MoveCamera::Start() { cur = min; }

void MoveCamera::LateUpdate() {
    const float dt = gameObject().world().time().deltaTime;
    // Clamped so a long frame lands on the target instead of passing it: at speed 6, a 0.5 second
    // frame gives 3, cut to 1.
    const float k = std::clamp(speed * dt, 0.0f, 1.0f);
    eng::Transform& camera = transform();
    eng::Transform* pivot = RotatePoint ? &RotatePoint->transform() : nullptr;
    if (Move && !Rims) {
        // Remembered for the rim view, which leaves BigCar alone and uses it to choose its depth.
        BigCar = true;
        camera.localPosition = eng::Lerp(camera.localPosition, {Side, Height, cur}, k);
        if (pivot) pivot->localPosition = eng::Lerp(pivot->localPosition, PivotBig, k);
        // Slides to the limit and stops there, never past it.
        if (cur > max) cur = std::max(cur - 2.0f * dt, max);
        return;
    }
    if (Rims) {
        camera.localPosition = eng::Lerp(camera.localPosition, {Side, RimHeight, BigCar ? RimDepthBig : RimDepth}, k);
        if (pivot) pivot->localPosition = eng::Lerp(pivot->localPosition, PivotRims, k);
    } else {
        BigCar = false;
        camera.localPosition = eng::Lerp(camera.localPosition, {Side, Height, cur}, k);
        if (pivot) pivot->localPosition = eng::Lerp(pivot->localPosition, PivotNormal, k);
    }
    // Runs in the rim view too. Going from -4 back to -3 takes half a second.
    if (cur < min) cur = std::min(cur + 2.0f * dt, min);
}

} // namespace game

using game::MoveCamera;
CREST_COMPONENT(MoveCamera) {
    t.Field("min", &MoveCamera::min);
    t.Field("max", &MoveCamera::max);
    t.Field("speed", &MoveCamera::speed);
    t.Field("cur", &MoveCamera::cur);
    t.Field("RotatePoint", &MoveCamera::RotatePoint);
    t.Field("BigCar", &MoveCamera::BigCar);
    t.Field("Move", &MoveCamera::Move);
    t.Field("Rims", &MoveCamera::Rims);
    t.Field("Side", &MoveCamera::Side);
    t.Field("Height", &MoveCamera::Height);
    t.Field("RimHeight", &MoveCamera::RimHeight);
    t.Field("RimDepth", &MoveCamera::RimDepth);
    t.Field("RimDepthBig", &MoveCamera::RimDepthBig);
    t.Field("PivotNormal", &MoveCamera::PivotNormal);
    t.Field("PivotBig", &MoveCamera::PivotBig);
    t.Field("PivotRims", &MoveCamera::PivotRims);
}
