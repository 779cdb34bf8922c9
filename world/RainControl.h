#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class ParticleSystem;
class SoundSource;
}

namespace game {

// A rain or snow emitter of a race: it follows the player car, blows its
// particles against the car's way, harder the faster the car goes, and has a
// looping sound of its own (only with sound effects on).
class RainControl : public eng::Component {
public:
    std::string ParticlesSound = "Rain";
    eng::SoundSource* source = nullptr;
    eng::GameObject* Car = nullptr;  // the player car
    eng::GameObject* CA = nullptr;   // the car's sound object, when it has one
    float xOffset = 6.0f;
    float yOffset = 8.0f;
    float minM = 2.0f;    // the smallest wind, m/s
    float MaxM = 25.0f;   // the largest wind, m/s
    float min = -2.0f;    // the particles' horizontal velocity range now
    float max = 0.0f;
    float minRange = 0.0f;
    float maxRange = 0.0f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void PlayParticlesSFX();
    void PauseParticlesSFX();

    // The wind range for a car at `kmh`, driving backwards or not.
    void NextRange(float kmh, bool backwards);

private:
    void FindCar();
    eng::ParticleSystem* particles_ = nullptr;
};

} // namespace game
