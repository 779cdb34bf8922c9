#include "race/BossRewardList.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "race/BossReward.h"

namespace game {

void BossRewardList::Start() {
    for (eng::GameObject* window : BossWindows) {
        if (!window) continue;
        window->transform().localScale = {0.0f, 0.0f, 0.0f};
        window->SetActive(false);
    }
}

void BossRewardList::Open(int boss) {
    if (boss < 0 || boss >= int(BossWindows.size()) || !BossWindows[size_t(boss)]) return;
    eng::GameObject* window = BossWindows[size_t(boss)];
    window->SetActive(true);
    if (auto* reward = window->GetComponent<BossReward>()) reward->GetBossRevard();
}

} // namespace game

using game::BossRewardList;
CREST_COMPONENT(BossRewardList) {
    t.Field("BossWindows", &BossRewardList::BossWindows);
    t.Op("Open", &BossRewardList::Open);
}
