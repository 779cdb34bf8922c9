#include "shell/AmbientSound.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"

namespace game {

void AmbientSound::Start() {
    if (!source) source = gameObject().GetComponent<eng::SoundSource>();
    if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
    source->SetVolume(0.0f);
    sfxOn = !core::keys::SoundEffectsOff();
    if (AmbientOBJ) AmbientOBJ->SetActive(false);
}

void AmbientSound::Update() {
    eng::World& world = gameObject().world();
    if (!car_.get())
        if (eng::GameObject* car = world.FindWithTag("Player")) car_ = eng::ObjectRef(car);
    bool inside = false;
    if (eng::GameObject* car = car_.get()) {
        const eng::Vec3 d = car->transform().position() - transform().position();
        inside = d.x * d.x + d.y * d.y <= radius * radius;
    }
    Step(inside, world.time().deltaTime);
}

void AmbientSound::Step(bool carInside, float dt) {
    if (carInside) PlayAmbient();
    else playng = false;
    if (!source) return;
    const float v = source->volume;
    // Rising may pass the target by one frame's step; it then holds.
    if (playng && v <= volume) source->SetVolume(v + riseSpeed * dt);
    else if (!playng && v > 0.0f) {
        source->SetVolume(v - riseSpeed * dt);
        if (source->volume <= 0.0f) StopAmbient();
    }
}

void AmbientSound::PlayAmbient() {
    if (!sfxOn || playng || !source) return;
    if (AmbientOBJ) AmbientOBJ->SetActive(true);
    source->SetClip(WaterFallClip);
    source->SetLoop(true);
    source->Play();
    playng = true;
}

void AmbientSound::StopAmbient() {
    if (source) {
        source->Stop();
        source->SetVolume(0.0f);
    }
    if (AmbientOBJ) AmbientOBJ->SetActive(false);
}

} // namespace game

using game::AmbientSound;
CREST_COMPONENT(AmbientSound) {
    t.Field("AmbientOBJ", &AmbientSound::AmbientOBJ);
    t.Field("source", &AmbientSound::source);
    t.Field("WaterFallClip", &AmbientSound::WaterFallClip);
    t.Field("volume", &AmbientSound::volume);
    t.Field("riseSpeed", &AmbientSound::riseSpeed);
    t.Field("radius", &AmbientSound::radius);
    t.Op("PlayAmbient", &AmbientSound::PlayAmbient);
    t.Op("StopAmbient", &AmbientSound::StopAmbient);
}
