#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace eng {
class UIImage;
}

namespace game {

class CarAudioILH;
class TutorialCar;

// Receives the tutorial's on-screen gas, backwards and tilt buttons (and the
// keyboard on the desktop): writes the tutorial car's pedal and tilt, keeps
// the engine state for the car sound and swaps the pedal pictures.
class TutorialTouch : public eng::Component {
public:
    TutorialCar* TC = nullptr;
    CarAudioILH* CA = nullptr; // the car's engine sound, when the car has one
    eng::UIImage* GassButton = nullptr;
    eng::UIImage* BrakeButton = nullptr;
    std::string GassButtonPressed;
    std::string GassButtonNotPressed;
    // What the engine is doing (0 idle, 1 gas, 2 backwards), as told to the car sound.
    int EngineWork = 0;
    // Faint on a desktop until touched, as the race's pedals.
    std::vector<eng::ObjectRef> PedalObjects;
    float HiddenAlpha = 0.12f;
    bool PedalsShown = false;
    void ShowPedals(bool shown);

    void Start() override;
    void Update() override;

    void G(float value);
    void B(float value);
    void Tilting(float value);
    void Back(int) {}
    // Engine sound state 0 (the finish).
    void EngineIdle();

private:
    void FindCar();
    void SetEngineWork(int work);
    void ReadKeyboard();
    float lastVertical_ = 0.0f;
    float lastHorizontal_ = 0.0f;
};

} // namespace game
