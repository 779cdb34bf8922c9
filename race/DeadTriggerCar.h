#pragma once
#include "platform/Component.h"

namespace game {

class EndLevelLoong;
class EndOfGame;
class Pause;
class TouchButton;

// The crash detector on the player car's cabin: contact that lasts wrecks the
// car and ends the race with the game-over or time-over panel (or the cup or
// long-level finish). Road contact counts double. The contact is judged every
// physics step, so a graze of a few steps wrecks the car or not the same way
// whatever the frame rate.
class DeadTriggerCar : public eng::Component {
public:
    eng::GameObject* CM = nullptr;  // the cup state's object
    float DeadTime = 0.05f;
    float timer = 0.0f;
    bool Dead = false;
    Pause* deadScr = nullptr;
    EndOfGame* EoG = nullptr;
    TouchButton* TB = nullptr;
    bool RaceOver = false;
    bool TimeOver = false;
    bool LoongLevel = false;
    EndLevelLoong* ELL = nullptr;  // the long-level finish

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    // One physics step of contact with `other`, and the end of a contact.
    void ContactStay(const eng::GameObject& other);
    void ContactExit();
    void DeadFunction();

private:
    bool RaceEnded() const;
};

} // namespace game
