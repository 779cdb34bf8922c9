#pragma once
#include "platform/Component.h"

namespace game {

// A tip trigger on the tutorial track: the first time the player car drives
// in, the game stops and `TipWindow` shows; its close control calls
// ContinueGame of the tutorial run.
class TutorialUITips : public eng::Component {
public:
    eng::GameObject* TipWindow = nullptr;

    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);

    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

} // namespace game
