#pragma once
#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// An on-screen frame counter: the mean frame rate over each interval, shown
// as "FPS - 59.94". Off (its label hidden) unless the scene sets `FPS_On`,
// the stored `FpsMeter` is 1 or the game runs as a developer build.
class FPSmeter : public eng::Component {
public:
    // Every counter shows (the --developer run).
    static void ShowAlways(bool on);

    bool FPS_On = false;
    eng::Text* FPStext = nullptr;
    float UpdateInterval = 0.5f;
    float timeleft = 0.0f;
    float accum = 0.0f;
    int frames = 0;

    void Start() override;
    void Update() override;
    // One frame of `frameTime` seconds at `timeScale`; exposed for tests.
    void Count(float frameTime, float timeScale);
};

} // namespace game
