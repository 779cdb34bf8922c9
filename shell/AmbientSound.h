#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace eng {
class SoundSource;
}

namespace game {

// A looping ambient sound (waterfall, harbour, wind) that rises while the
// player's car is within `radius` of the object and falls away once it
// leaves. Silent for the whole scene when sound effects were off at its start.
class AmbientSound : public eng::Component {
public:
    eng::GameObject* AmbientOBJ = nullptr;  // shown while the sound plays
    eng::SoundSource* source = nullptr;     // scene, or made at start
    std::string WaterFallClip = "Waterfall";
    float volume = 0.25f;
    float riseSpeed = 0.5f;
    float radius = 12.0f;                   // the reach of the sound's volume
    bool sfxOn = true;
    bool playng = false;

    void Start() override;
    void Update() override;

    void PlayAmbient();
    void StopAmbient();
    // One frame: the car inside or not, `dt` seconds. Exposed for tests.
    void Step(bool carInside, float dt);

private:
    eng::ObjectRef car_;
};

} // namespace game
