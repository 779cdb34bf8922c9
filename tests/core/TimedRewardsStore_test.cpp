#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "core/TimedRewardsStore.h"
#include "tests/core/TestSupport.h"

namespace {

// The countdowns' periods go to the save file under their own keys and come
// back after the file is reopened, as on the next start of the game.
TEST(TimedRewardsStore, PeriodsLiveInTheSaveFileUnderInstanceKeys) {
    coretest::TempDir dir;
    {
        core::SaveStore store(dir.path());
        core::TimedRewardsStore periods(&store);
        periods.SavePeriodStart(0, "2026-12-24T09:00:00.000Z");
        periods.SavePeriodStart(2, "2026-12-24T12:00:00.000Z");
        EXPECT_EQ(store.GetString("TimedRewardsTime"), "2026-12-24T09:00:00.000Z");
        EXPECT_EQ(store.GetString("TimedRewardsTime_2"), "2026-12-24T12:00:00.000Z");
        periods.ErasePeriodStart(2);
        store.Flush();
    }
    core::SaveStore store(dir.path());
    core::TimedRewardsStore periods(&store);
    EXPECT_EQ(periods.LoadPeriodStart(0), "2026-12-24T09:00:00.000Z");
    EXPECT_FALSE(periods.LoadPeriodStart(2).has_value());
    EXPECT_FALSE(periods.LoadPeriodStart(1).has_value());
}

// A countdown of the game, given no storage of its own, keeps its period in
// the process's save store.
TEST(TimedRewardsStore, IsWhereTheGamesCountdownsKeepTheirPeriods) {
    core::SaveStore memory;
    core::SaveStore::SetCurrent(&memory);
    eng::TimedRewards timer;
    timer.interval = 60.0f;
    timer.instanceId = 1;
    timer.SetTimeSource([] { return eng::ClockReading{true, "", 1798070400.0, 0}; });
    timer.Initialize();
    ASSERT_FALSE(timer.initError());
    timer.ClaimReward(0);
    EXPECT_EQ(memory.GetString("TimedRewardsTime_1"), "2026-12-24T00:00:00.000Z");
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
