#include "world/RainControl.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void RainControl::FindCar() {
    if (!Car) Car = gameObject().world().FindWithTag("Player");
    if (Car && !CA) CA = Car;
}

void RainControl::Start() {
    particles_ = gameObject().GetComponent<eng::ParticleSystem>();
    FindCar();
    if (!source) source = gameObject().GetComponent<eng::SoundSource>();
    if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
    source->clip = ParticlesSound;
    source->loop = true;
    PlayParticlesSFX();
}

void RainControl::PlayParticlesSFX() {
    if (source && !core::keys::SoundEffectsOff()) source->Play();
}

void RainControl::PauseParticlesSFX() {
    if (source) source->Pause();
}

void RainControl::NextRange(float s, bool backwards) {
    if (backwards) {
        minRange = std::min(0.7f * s, MaxM);
        maxRange = std::min(0.4f * s, 0.5f * MaxM);
        min = std::max(minRange, 0.0f);
        max = std::max(maxRange, minM);
    } else {
        minRange = std::max(-0.7f * s, -MaxM);
        maxRange = std::max(-0.4f * s, -0.5f * MaxM);
        min = std::min(minRange, -minM);
        max = std::min(maxRange, 0.0f);
    }
}

void RainControl::Update() {
    if (particles_) {
        particles_->velocityMin.x = std::min(min, max);
        particles_->velocityMax.x = std::max(min, max);
    }
    FindCar();
    auto* body = Car ? Car->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    const eng::Vec3 v = body->velocity();
    // The car's sound tells reverse from its pedal; without it, a car rolling
    // back along the track counts as reversing.
    NextRange(v.Length() * 3.6f, v.x < -0.5f);
}

void RainControl::LateUpdate() {
    FindCar();
    if (!Car) return;
    const eng::Vec3 car = Car->transform().position();
    transform().SetPosition({car.x + xOffset, car.y + yOffset, transform().position().z});
}

} // namespace game

using game::RainControl;
CREST_COMPONENT(RainControl) {
    t.Field("ParticlesSound", &RainControl::ParticlesSound);
    t.Field("source", &RainControl::source);
    t.Field("Car", &RainControl::Car);
    t.Field("CA", &RainControl::CA);
    t.Field("xOffset", &RainControl::xOffset);
    t.Field("yOffset", &RainControl::yOffset);
    t.Field("minM", &RainControl::minM);
    t.Field("MaxM", &RainControl::MaxM);
    t.Field("min", &RainControl::min);
    t.Field("max", &RainControl::max);
    t.Op("PlayParticlesSFX", &RainControl::PlayParticlesSFX);
    t.Op("PauseParticlesSFX", &RainControl::PauseParticlesSFX);
}
