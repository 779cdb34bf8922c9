#pragma once
#include "platform/EngineSystem.h"

namespace game {

// Lets the automation's autopilot drive the tutorial car: while the autopilot
// is switched on, the same choice it makes for a race car is pressed on the
// tutorial's controls (so the pedal pictures and engine state follow, and a
// hidden control panel drives nothing).
class TutorialPilot : public eng::EngineSystem {
public:
    void BeginFrame() override;

private:
    float gas_ = 0.0f, tilt_ = 0.0f;
    bool driving_ = false;
};

} // namespace game
