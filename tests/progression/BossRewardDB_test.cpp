#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "progression/BossRewardDB.h"

namespace {

// A row opens with its boss's stored flag; the others keep what the scene gave them.
TEST(BossRewardDB, RowsOpenWithTheirBossFlag) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    core::keys::SetBossRewardUnlocked(2, store);
    store.SetInt(core::keys::kBossRewardSideDecal.Of(1), 0);
    eng::World world;
    auto& db = world.CreateObject("BossRewardDB").AddComponent<game::BossRewardDB>();
    db.Rewards = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}};
    world.Frame(1.0f / 60.0f);
    const int expected[][3] = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 1}};
    for (size_t boss = 0; boss < db.Rewards.size(); ++boss) {
        SCOPED_TRACE(boss);
        EXPECT_EQ(db.Rewards[boss].VynilSide, expected[boss][0]);
        EXPECT_EQ(db.Rewards[boss].VynilTop, expected[boss][1]);
        EXPECT_EQ(db.Rewards[boss].Rims, expected[boss][2]);
    }
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
