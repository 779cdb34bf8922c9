#pragma once
#include "platform/Component.h"

namespace eng {
class Text;
class UIImage;
}

namespace game {

class LongLevelFinishFlags;
class TouchButton;

// The fuel of a long level: a countdown in seconds that starts at the start
// trigger and is filled up again at every gas station. When it runs out the
// pedals stop working; if no station is reached within the grace time the
// crash detector ends the run as time over.
class GasLoong : public eng::Component {
public:
    static constexpr float kFullGauge = 30.0f;  // seconds shown by a full gauge, whatever the tank
    static constexpr float kGrace = 3.0f;       // seconds of an empty tank before the run ends

    TouchButton* TB = nullptr;
    eng::UIImage* CheckpointGassSlider = nullptr;
    eng::Text* CoinsText_game = nullptr;
    eng::Text* Distance_text = nullptr;
    float TimerCheck = 0.0f;
    float TimeToCheck = 30.0f;
    eng::GameObject* DTC = nullptr;  // the crash detector's object (the car's cabin)
    bool empty = false;
    bool start = false;

    void Start() override;
    void Update() override;

    // A gas station: a full tank and working pedals at once.
    void Refill();
    // Seconds left of the grace time of an empty tank; 0 when the tank is not empty.
    float GraceLeft() const { return empty ? graceLeft_ : 0.0f; }

private:
    void FindDetector();
    bool RunEnded() const;
    float graceLeft_ = 0.0f;
    const LongLevelFinishFlags* run_ = nullptr;  // found once: a search every frame would cost a scan of the scene
};

} // namespace game
