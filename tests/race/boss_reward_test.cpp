/*
 * Runs the boss reward window from opening to closing for wins that open two cars, one car or
 * none. The cup manager supplies the coins, the car numbers and the pictures. The window shows its
 * cars at once, pays after a delay, and later offers the close button, whose action brings back
 * the main menu button.
 */
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/ui/UIImage.h"
#include "progression/CupManager.h"
#include "race/BossReward.h"

namespace {

// The window pays once, after its first wait, and shows only the cars the
// win opened: no stale picture in an unused slot.
TEST(BossReward, PaysAfterTheWaitAndShowsOnlyTheOpenedCars) {
    // Car number 0 means that the slot has no car.
    const struct {
        int car1, car2;
        bool shown1, shown2;
    } cases[] = {{3, 4, true, true}, {5, 0, true, false}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.car1 << "," << c.car2);
        // Each case gets a fresh store, declared before the world so that it outlives it.
        core::SaveStore store;
        core::SaveStore::SetCurrent(&store);
        core::keys::SetCoins(100, store);
        eng::World world;
        auto& cup = world.CreateObject("CupManager").AddComponent<game::CupManager>();
        cup.Reward = 1500;
        cup.CarReward1 = c.car1;
        cup.CarReward2 = c.car2;
        // Seven pictures, so the car number is used directly as the index: car 3 shows the picture
        // ending in Car3.
        for (int i = 0; i < 7; ++i) cup.CarSprites.push_back("art/cars/Car" + std::to_string(i));
        eng::GameObject& window = world.CreateObject("BossReward1");
        auto& reward = window.AddComponent<game::BossReward>();
        reward.Car1 = &world.CreateObject("Car1", &window.transform());
        // The old picture would still be there if the window filled a slot without replacing it.
        reward.Car1->AddComponent<eng::UIImage>().sprite = "stale";
        reward.Car2 = &world.CreateObject("Car2", &window.transform());
        reward.Car2->AddComponent<eng::UIImage>().sprite = "stale";
        reward.CloseWindow = &world.CreateObject("Close", &window.transform());
        reward.MainMenuButton = &world.CreateObject("MainMenuCup");
        reward.MainMenuButton->SetActive(false);
        world.Frame(1.0f / 60.0f);

        reward.GetBossRevard();
        EXPECT_EQ(reward.Car1->activeSelf(), c.shown1);
        EXPECT_EQ(reward.Car2->activeSelf(), c.shown2);
        if (c.shown1) {
            EXPECT_EQ(reward.Car1->GetComponent<eng::UIImage>()->sprite, "art/cars/Car" + std::to_string(c.car1));
        }
        EXPECT_FALSE(reward.CloseWindow->activeSelf());
        // The frame counts bracket the delays without fixing them exactly: nothing is paid by 1.33
        // s, the 1500 coins are there by 1.67 s, and the close button appears between 1.67 s and
        // 3.17 s.
        for (int i = 0; i < 80; ++i) world.Frame(1.0f / 60.0f);  // 1.33 s
        EXPECT_EQ(core::keys::Coins(store), 100);
        for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);  // 1.67 s
        EXPECT_EQ(core::keys::Coins(store), 1600);
        EXPECT_FALSE(reward.CloseWindow->activeSelf());
        for (int i = 0; i < 90; ++i) world.Frame(1.0f / 60.0f);  // 3.17 s
        EXPECT_TRUE(reward.CloseWindow->activeSelf());
        EXPECT_EQ(core::keys::Coins(store), 1600) << "paid once";
        reward.CloseBossReward();
        EXPECT_TRUE(reward.MainMenuButton->activeSelf());
        EXPECT_FALSE(window.activeSelf());
        // Done in each round, before this round's store goes out of scope.
        core::SaveStore::SetCurrent(nullptr);
    }
}

} // namespace
