#include "core/Keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(Keys, EveryKeyForm) {
    const struct {
        core::Key key;
        const char* text;
    } cases[] = {
        {core::Key("Coins"), "Coins"},
        {core::Key("EngineU", 3), "EngineU3"},
        {core::Key("EngineU", 10), "EngineU10"}, // no leading zeros, no separator
        {core::Key("EngineU", 0), "EngineU0"},
        {core::Key("TimeRecordLevel", 12), "TimeRecordLevel12"},
        {core::Key("Boss", 2), "Boss2"},
        {core::Key("mStat", 2), "mStat2"},
        {core::Key("TopDecal", 7), "TopDecal7"},
        {core::Key("CarColor1", 5), "CarColor15"},
        {core::MissionKey(2, 1), "Mission21"},
        {core::MissionKey(0, 0), "Mission00"},
        {core::MissionKey(1, 12), "Mission112"}, // the scheme's own ambiguity...
        {core::MissionKey(11, 2), "Mission112"}, // ...kept as it is
        {core::CarItemKey(3, "TopDecal", 7), "3TopDecal7"},
        {core::CarItemKey(10, "RimsLock", 0), "10RimsLock0"},
        {core::SlotKey(2, "Count"), "m2Count"},
        {core::SlotKey(1, "mt"), "m1mt"},
        {core::SlotKey(3, "AddCountM"), "m3AddCountM"},
        {core::InstanceKey("TimedRewardsTime", 0), "TimedRewardsTime"},
        {core::InstanceKey("TimedRewardsTime", 3), "TimedRewardsTime_3"},
        {core::Key("K", std::numeric_limits<std::int32_t>::max()), "K2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.text);
}

TEST(Keys, LongStemsAreKeptWhole) {
    const std::string stem(100, 's');
    const core::Key key(stem, 123456789);
    EXPECT_EQ(key.str(), stem + "123456789");
    core::Key grown("BossRewardSideDecal", 1);
    for (int i = 0; i < 20; ++i) grown.Append(i);
    EXPECT_EQ(grown, "BossRewardSideDecal1012345678910111213141516171819");
    EXPECT_EQ(grown.size(), grown.view().size());
}

TEST(Keys, ConvertsToStringView) {
    const core::Key key("CarLvl", 4);
    const std::string_view view = key;
    EXPECT_EQ(view, "CarLvl4");
    EXPECT_EQ(key.str(), "CarLvl4");
}

} // namespace
