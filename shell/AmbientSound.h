#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class SoundSource;
}

namespace game {

// A looping ambient sound (waterfall, harbour, wind) that rises while the
// car's hit collider (tag "HitCollider") is inside the object's trigger
// volume and falls away once it leaves. Silent for the whole scene when sound
// effects were off at its start.
class AmbientSound : public eng::Component {
public:
    eng::GameObject* AmbientOBJ = nullptr;  // shown while the sound plays
    eng::SoundSource* source = nullptr;     // scene, or made at start
    std::string WaterFallClip = "Waterfall";
    float volume = 0.25f;
    float riseSpeed = 0.5f;
    bool sfxOn = true;
    bool playng = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void PlayAmbient();
    void StopAmbient();
    // The volume's change over one frame of `dt` seconds.
    void Fade(float dt);
};

} // namespace game
