#include "world/quadrocopter.h"

#include <cmath>

#include "core/SaveKeys.h"
#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/math/Quat.h"

namespace game {
namespace {
// Angle interpolation along the shorter way, in degrees.
float LerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void quadrocopter::Start() {
    if (!MainObject) MainObject = &gameObject();
    if (CopterBrakeEffect) CopterBrakeEffect->SetActive(false);
    if (!source) source = gameObject().GetComponent<eng::SoundSource>();
    StartPositon = transform().localPosition;
    NewPosition = StartPositon;
    if (!core::keys::SoundEffectsOff() && source && source->enabled()) {
        sfxOn = true;
        source->clip = CopterSound;
        source->loop = true;
        source->volume = 0.5f;
        source->Play();
        SoundPlaing = true;
    }
    eng::Random& random = eng::Random::Instance();
    if (CopterBrakeEffect)
        CopterBrakeEffect->transform().localRotation =
            eng::Quat::Euler(0.0f, float(random.Range(-90, 90)), float(random.Range(-10, 10)));
    NewTarget();
}

void quadrocopter::NewTarget() {
    eng::Random& random = eng::Random::Instance();
    NewX = StartPositon.x + random.Range(-MoveDistance, MoveDistance);
    NewY = StartPositon.y + random.Range(-MoveDistance, MoveDistance);
    NewZ = StartPositon.z + random.Range(-MoveDistance, MoveDistance);
    NewRx = random.Range(-RotateAngle, RotateAngle);
    NewRz = random.Range(-RotateAngle, RotateAngle);
}

void quadrocopter::FixedUpdate() {
    if (broken_) return;
    const float k = eng::Time::fixedDeltaTime * speed;
    eng::Vec3 p = transform().localPosition;
    // It never drifts in depth: the target keeps the copter's own z.
    const eng::Vec3 target{NewX, NewY, p.z};
    p = p + (target - p) * std::clamp(k, 0.0f, 1.0f);
    NewPosition = p;
    transform().localPosition = p;
    dist = (target - p).Length();
    NewRX = LerpAngle(NewRX, NewRx, k * 10.0f);
    NewRZ = LerpAngle(NewRZ, NewRz, k * 10.0f);
    transform().localRotation = eng::Quat::Euler(NewRX, 0.0f, NewRZ);
    if (dist < 1.0f) NewTarget();
}

void quadrocopter::Update() {
    eng::World& world = gameObject().world();
    if (removeIn_ >= 0.0f) {
        removeIn_ -= world.time().deltaTime;
        if (removeIn_ < 0.0f && MainObject) world.Destroy(*MainObject);
        return;
    }
    if (!sfxOn || !source || broken_) return;
    // A paused race stops scaled time: the hum stops with it and comes back after.
    const bool paused = world.time().timeScale == 0.0f;
    if (paused && SoundPlaing) {
        source->Stop();
        SoundPlaing = false;
    } else if (!paused && !SoundPlaing && source->enabled()) {
        source->Play();
        SoundPlaing = true;
    }
}

void quadrocopter::CopterBroken() {
    if (broken_) return;
    broken_ = true;
    if (sfxOn && source) {
        source->SetEnabled(true);
        source->Stop();
        source->loop = false;
        source->volume = 1.0f;
        source->PlayOneShot(CopterBrakeSound);
    }
    if (CopterDeadAnim)
        if (auto* animator = CopterDeadAnim->GetComponent<eng::Animator>()) animator->SetTrigger("CopterDead");
    if (Copter) Copter->SetActive(false);
    if (CopterBrakeEffect) CopterBrakeEffect->SetActive(true);
    removeIn_ = 1.0f;
}

} // namespace game

using game::quadrocopter;
CREST_COMPONENT(quadrocopter) {
    t.Field("CopterSound", &quadrocopter::CopterSound);
    t.Field("CopterBrakeSound", &quadrocopter::CopterBrakeSound);
    t.Field("source", &quadrocopter::source);
    t.Field("MainObject", &quadrocopter::MainObject);
    t.Field("Copter", &quadrocopter::Copter);
    t.Field("CopterBrakeEffect", &quadrocopter::CopterBrakeEffect);
    t.Field("CopterDeadAnim", &quadrocopter::CopterDeadAnim);
    t.Field("MoveDistance", &quadrocopter::MoveDistance);
    t.Field("RotateAngle", &quadrocopter::RotateAngle);
    t.Field("speed", &quadrocopter::speed);
    t.Op("CopterBroken", &quadrocopter::CopterBroken);
}
