#include "progression/BossRewardDB.h"

#include "core/SaveKeys.h"
#include "platform/World.h"

namespace game {

void BossRewardDB::Start() { UpdateBase(); }

void BossRewardDB::UpdateBase() {
    for (size_t boss = 0; boss < Rewards.size(); ++boss) {
        if (!core::keys::BossRewardUnlocked(int(boss))) continue;
        Rewards[boss].VynilSide = 1;
        Rewards[boss].VynilTop = 1;
        Rewards[boss].Rims = 1;
    }
}

BossRewardDB* BossRewardDB::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<BossRewardDB>(true);
}

} // namespace game

using game::BossRewardDB;
CREST_COMPONENT(BossRewardDB) {
    t.Field("Rewards", &BossRewardDB::Rewards);
    t.Op("UpdateBase", &BossRewardDB::UpdateBase);
}
