/*
 * Feeds advert results straight to the double-reward component and watches the coin balance. The
 * balance and the long run's coins go through the store made current here, so no advert service is
 * needed.
 */
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "progression/EndScreenLoong.h"
#include "rewards/Ads_doubleReward.h"

namespace {

// The long level's double prize comes only with an advert watched to its end.
TEST(DoubleReward, TheLongLevelPrizeDoublesOnlyForAFinishedAdvert) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    eng::GameObject& o = world.CreateObject("EndScreenLoong");
    o.AddComponent<game::EndScreenLoong>();
    auto& ads = o.AddComponent<game::Ads_doubleReward>();
    ads.LoongLevel = true;
    core::keys::SetCoins(300);
    // This is the amount a finished advert adds: 300 + 200 = 500, and a second finish leaves 500.
    core::keys::SetLongRunCoins(200);

    ads.AdFinished(eng::ShowResult::Skipped);
    ads.AdFinished(eng::ShowResult::Failed);
    EXPECT_EQ(core::keys::Coins(), 300);
    ads.AdFinished(eng::ShowResult::Finished);
    EXPECT_EQ(core::keys::Coins(), 500);
    ads.AdFinished(eng::ShowResult::Finished);
    EXPECT_EQ(core::keys::Coins(), 500) << "paid twice";
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
