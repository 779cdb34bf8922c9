#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace eng {
class UIImage;
}

namespace game {

class m2DCarControll;
class RaceFinishFlags;

// Receives the on-screen pedals and tilt buttons: writes the car's throttle and
// tilt, keeps the engine state for the car sound, swaps the pedal pictures, and
// holds the pedals while the tank is empty. On a desktop the pedals and tilt
// buttons stay faint (`HiddenAlpha`, still there to be touched) until a pointer
// presses one, and fade back once the keyboard or a controller drives.
class TouchButton : public eng::Component {
public:
    RaceFinishFlags* EG = nullptr;
    m2DCarControll* m2D = nullptr;
    eng::UIImage* GassButton = nullptr;
    eng::UIImage* BrakeButton = nullptr;
    std::string GassButtonPressed = "ui/pedal_down";
    std::string GassButtonNotPressed = "ui/pedal_up";
    bool empty = false;
    bool LoongLevel = false;
    // What the engine is doing (0 idle, 1 gas, 2 brake), for the car sound.
    int EngineWork = 0;
    std::vector<eng::ObjectRef> PedalObjects; // the pedals and tilt buttons that fade
    float HiddenAlpha = 0.12f;
    bool PedalsShown = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void ShowPedals(bool shown);

    void G(float value);
    void B(float value);
    void Tilting(float value);
    void Back(bool) {}
    void EmptyFuel();

private:
    void Pedal(float value, int work, eng::UIImage* button);
    void FindCar();
};

} // namespace game
