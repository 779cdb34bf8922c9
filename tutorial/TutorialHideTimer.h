#pragma once
#include "platform/Component.h"

namespace game {

// Hides the race clock display in the tutorial, which has no clock.
class TutorialHideTimer : public eng::Component {
public:
    eng::GameObject* BG = nullptr;
    eng::GameObject* Timer = nullptr;

    void Start() override;
};

} // namespace game
