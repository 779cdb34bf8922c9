#pragma once
#include "platform/Component.h"

namespace game {

// The garage's one-time hint about upgrades: shown on request until the
// player closes it for good (`tutorialUpgrade` = 1).
class TutorialMenu : public eng::Component {
public:
    eng::GameObject* tutorialScreen = nullptr;

    void Start() override;
    void OpenTutorialScreen();
    void CloseTutorialForever();
};

} // namespace game
