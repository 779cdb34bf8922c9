#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// The garage's two requests: now and then an invitation to the game's
// community page (joining from it pays a one-time bonus of 1000 coins) and a
// request to rate the game on its store page. Each offers an answer that
// stops it for good. The two addresses are configuration.
class OpenURL : public eng::Component {
public:
    eng::GameObject* VKwindow = nullptr;
    eng::GameObject* bonus = nullptr;
    eng::GameObject* never = nullptr;
    eng::GameObject* VkBonusB = nullptr;
    eng::GameObject* VkNoBonusB = nullptr;
    eng::GameObject* RateWindow = nullptr;
    std::string StorePageAddress;
    std::string CommunityPageAddress;

    static constexpr int kBonus = 1000;
    static constexpr float kBonusDelay = 2.0f;

    void Start() override;

    void AskVkJoin();
    void AskRate();
    void NeverRate();
    void NeverVKjoin();
    void OpenVKwindow();
    void VKnoBonus();
    void VKbonus();
    void Rate();
    void CloseWindows();

private:
    eng::Routine VkMoneyUpdate();
};

} // namespace game
