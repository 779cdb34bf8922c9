#pragma once
#include <cstdint>

#include "platform/EngineSystem.h"

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace game {

class m2DCarControll;

// Drives the player car for tests and tools: holds the gas, levels the car in
// the air with tilt and eases off where the car would flip over. It is an
// engine system, so once switched on it stays on across scene loads and drives
// whichever player car exists. `drive` holds one input by hand instead. It
// decides before every physics step, not every frame, so a run it drives is
// the same at any frame rate.
class Autopilot : public eng::EngineSystem {
public:
    enum class Mode { Off, Auto, Manual };

    void BeforeFixedStep(float dt) override;
    void SetAuto(bool on);
    // Hand inputs: throttle -1..1, tilt -1..1 (positive lifts the nose).
    void Hold(float gas, float tilt);
    void Release();
    Mode mode() const { return mode_; }

    // The autopilot's choice for a car in this state (pitch in degrees, nose up
    // positive; spin in degrees per second, counter-clockwise positive).
    static void Decide(float pitch, float spin, bool grounded, float& gas, float& tilt);

private:
    void Apply(m2DCarControll* car, float gas, float tilt);
    // The player car, looked up by tag once per scene (or when it goes) rather
    // than through every object at every step.
    eng::GameObject* Player(eng::World& world);
    Mode mode_ = Mode::Off;
    std::uint64_t playerId_ = 0;
    unsigned playerScene_ = 0;
    float gas_ = 0.0f, tilt_ = 0.0f;
    bool overridesSet_ = false;
};

} // namespace game
