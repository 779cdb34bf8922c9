#pragma once
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace eng {
class Text;
}

namespace game {

class CupManager;

// The reward window of one boss on the race's result screen: it grows in,
// pays the cup's prize after a moment, shows the cars whose group the win
// opened, and then offers its close button, which leads back to the garage.
class BossReward : public eng::Component {
public:
    static constexpr float kPayDelay = 1.5f;    // seconds before the coins are paid
    static constexpr float kCloseDelay = 1.5f;  // seconds from payment to the close button

    int MoneyReward = 0;
    eng::Text* MoneyText = nullptr;
    eng::GameObject* MainMenuButton = nullptr;  // the result screen's way back
    eng::GameObject* CloseWindow = nullptr;
    eng::GameObject* Car1 = nullptr;
    eng::GameObject* Car2 = nullptr;
    eng::GameObject* Anim = nullptr;  // the object with the window's animator
    CupManager* CM = nullptr;
    bool paid = false;

    void Awake() override;

    void GetBossRevard();
    void CloseBossReward();

private:
    eng::Routine RewardSequence();
};

} // namespace game
