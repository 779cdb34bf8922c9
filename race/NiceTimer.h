#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
class UIImage;
} // namespace eng

namespace game {

class DeadTriggerCar;
class EndOfGame;
class TouchButton;

// The race clock on the control panel "InputEasy": counts the race time from
// the start line to the finish, and the checkpoint fuel, which cuts the pedals
// when it runs out and ends the race if no station is reached within 3 s.
// Both count physics steps of scaled time: the start line and the finish are
// crossed in a physics step, so a run gives the same race time (and the same
// fuel) at any frame rate; pausing stops both.
class NiceTimer : public eng::Component {
public:
    static constexpr float kFullGauge = 30.0f;  // seconds shown by a full fuel gauge
    static constexpr float kGrace = 3.0f;       // coasting time on an empty tank

    eng::Text* TimerText = nullptr;
    EndOfGame* EG = nullptr;
    TouchButton* TB = nullptr;
    int Min = 0;
    int Sec = 0;
    int MiliSec = 0;
    std::string FinalTime;
    float timer = 0.0f;
    bool StarTimer = false;
    eng::UIImage* CheckpointGassSlider = nullptr;
    float TimerCheck = 0.0f;
    float TimeToCheck = 30.0f;
    DeadTriggerCar* DTC = nullptr;
    bool empty = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // The end of the grace on an empty tank: time over, or the pedals back if
    // a station was reached meanwhile.
    void EmptySlide();

    // Cuts or restores the pedals of the pedal receiver.
    void SetPedalsEmpty(bool isEmpty);

private:
    float graceLeft_ = -1.0f;  // seconds until the empty tank ends the race; < 0: none
};

} // namespace game
