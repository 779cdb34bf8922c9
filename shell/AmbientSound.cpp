/*
 * Fades a looping clip in and out as a hit collider enters and leaves the object's trigger volume.
 * The trigger callbacks only switch playng, and PlayAmbient starts the clip; the loudness itself
 * changes in Fade, once per frame. Leaving therefore doesn't cut the sound: the clip plays on
 * until Fade reaches zero and calls StopAmbient.
 */
#include "shell/AmbientSound.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {
bool IsHitCollider(const eng::Collider& c) { return c.gameObject().tag == "HitCollider"; }
} // namespace

void AmbientSound::Start() {
    if (!source) source = gameObject().GetComponent<eng::SoundSource>();
    // An object without a sound source is given one, so the lines below can use it unchecked.
    if (!source) source = &gameObject().AddComponent<eng::SoundSource>();
    source->SetVolume(0.0f);
    // Read once; a later change of the setting doesn't reach this object until its next Start.
    sfxOn = !core::keys::SoundEffectsOff();
    if (AmbientOBJ) AmbientOBJ->SetActive(false);
    // The volume only listens; nothing may stand on it.
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->isTrigger = true;
}

void AmbientSound::Update() { Fade(gameObject().world().time().deltaTime); }

void AmbientSound::OnTriggerStay(eng::Collider& other) {
    if (IsHitCollider(other)) PlayAmbient();
}

void AmbientSound::OnTriggerExit(eng::Collider& other) {
    // Only marks the fall; stopping the source here would end the sound abruptly.
    if (IsHitCollider(other)) playng = false;
}

void AmbientSound::Fade(float dt) {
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
    // The stay callback repeats while the collider is inside; playng lets only the first call
    // start the clip. The volume is left alone, so a return during the fall rises from the level
    // reached.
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
    t.Op("PlayAmbient", &AmbientSound::PlayAmbient);
    t.Op("StopAmbient", &AmbientSound::StopAmbient);
}
