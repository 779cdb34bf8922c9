#pragma once
#include "platform/Component.h"

namespace game {

class TutorialCar;

// The tutorial's finish: the car brakes to a stop, the final window shows and
// car 0 is raised to level 3; the window's control takes the player to the garage.
class TutorialEnd : public eng::Component {
public:
    static constexpr float kFinishBrake = 10000.0f;
    static constexpr int kCarLevel = 3;

    TutorialCar* TC = nullptr;
    eng::GameObject* TouchControlUI = nullptr;
    eng::GameObject* EndTip = nullptr;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);
    void EndTutorial();

    bool finished() const { return finished_; }

private:
    bool finished_ = false;
};

} // namespace game
