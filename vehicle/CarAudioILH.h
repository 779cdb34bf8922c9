#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class SoundSource;
}

namespace game {

// The player car's engine: three looping clips (idle, low revs, high revs)
// cross-faded and pitched by a smoothed throttle that follows the pedal state
// `EngineWork` (0 none, 1 gas, 2 brake). Braking winds the engine down first
// and then revs it in reverse. The loops are sound sources added to the car at
// start, so whoever silences the car's sources silences the engine too. With
// sound effects off (`SFX` = 1) no source is made and the frame work is skipped.
class CarAudioILH : public eng::Component {
public:
    bool Simple = false; // kept for scene data; has no effect
    std::string IdleClip = "CarEngineIdle";
    std::string LowClip = "CarEngineLow";
    std::string HighClip = "CarEngineHigh";
    std::string EngineMixer = "Engine";
    float MaxVolume = 1.0f;
    float IdlePitch = 1.0f;
    float pitchMultiplier = 1.0f;
    float lowPitchMin = 1.0f;
    float lowPitchMax = 2.0f;
    float highPitchMin = 1.0f;
    float highPitchMax = 1.4f;
    float lowRes = 0.75f;
    eng::SoundSource* s_IdleClip = nullptr;
    eng::SoundSource* s_HighClip = nullptr;
    eng::SoundSource* s_LowClip = nullptr;
    bool Gass = false;
    bool Back = false;
    float GassValue = 0.0f;
    float l = 0.0f;
    float EngineWork = 0.0f;
    bool SFX = false;

    // The mix the loops are set to, kept here as well as on the sources so the
    // rules run (and can be checked) whether or not a source exists.
    struct Loop {
        float volume = 0.0f;
        float pitch = 1.0f;
    };
    Loop idle, low, high;

    void Start() override;
    void Update() override;
    // One frame of the engine rules with frame time `dt`; pushes the mix to the sources.
    void Advance(float dt);

private:
    eng::SoundSource* MakeLoop(const std::string& clip);
    void RaiseIdle(float dt);
};

} // namespace game
