#include "race/BossReward.h"

#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/CupManager.h"

namespace game {
namespace {
// A car picture slot: the picture of the car id, or hidden for no car (0).
void ShowCar(eng::GameObject* slot, const CupManager& cup, int car) {
    if (!slot) return;
    const bool has = car > 0 && car < int(cup.CarSprites.size());
    slot->SetActive(has);
    if (!has) return;
    if (auto* image = slot->GetComponent<eng::UIImage>()) image->sprite = cup.CarSprites[size_t(car)];
}
} // namespace

void BossReward::Awake() { transform().localScale = {0.0f, 0.0f, 0.0f}; }

void BossReward::GetBossRevard() {
    if (!CM) CM = CupManager::Find();
    MoneyReward = CM ? CM->Reward : 0;
    if (CM) {
        ShowCar(Car1, *CM, CM->CarReward1);
        ShowCar(Car2, *CM, CM->CarReward2);
    }
    paid = false;
    transform().localScale = {1.0f, 1.0f, 1.0f};
    if (CloseWindow) CloseWindow->SetActive(false);
    StartCoroutine(RewardSequence());
}

eng::Routine BossReward::RewardSequence() {
    co_await eng::WaitForSeconds{kPayDelay};
    if (Anim)
        if (auto* animator = Anim->GetComponent<eng::Animator>()) animator->SetTrigger("Reward");
    if (MoneyText) MoneyText->text = core::NumberText(MoneyReward);
    if (CloseWindow) CloseWindow->SetActive(false);
    core::SaveStore& prefs = core::Prefs();
    core::keys::SetCoins(core::keys::Coins(prefs) + MoneyReward, prefs);
    paid = true;
    co_await eng::WaitForSeconds{kCloseDelay};
    if (CloseWindow) CloseWindow->SetActive(true);
}

void BossReward::CloseBossReward() {
    if (MainMenuButton) MainMenuButton->SetActive(true);
    gameObject().SetActive(false);
}

} // namespace game

using game::BossReward;
CREST_COMPONENT(BossReward) {
    t.Field("MoneyReward", &BossReward::MoneyReward);
    t.Field("MoneyText", &BossReward::MoneyText);
    t.Field("MainMenuButton", &BossReward::MainMenuButton);
    t.Field("CloseWindow", &BossReward::CloseWindow);
    t.Field("Car1", &BossReward::Car1);
    t.Field("Car2", &BossReward::Car2);
    t.Field("Anim", &BossReward::Anim);
    t.Field("CM", &BossReward::CM);
    t.Op("GetBossRevard", &BossReward::GetBossRevard);
    t.Op("CloseBossReward", &BossReward::CloseBossReward);
}
