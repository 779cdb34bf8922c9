#include "core/Enums.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename E> void expectRoundTrip(std::initializer_list<const char*> names) {
    ASSERT_EQ(core::EnumCount<E>(), static_cast<int>(names.size()));
    int value = 0;
    for (const char* name : names) {
        const auto parsed = core::ParseEnum<E>(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*parsed), value) << name;
        EXPECT_EQ(core::NameOf(*parsed), name);
        EXPECT_EQ(core::EnumFromInt<E>(value), parsed);
        ++value;
    }
    EXPECT_FALSE(core::EnumFromInt<E>(-1).has_value());
    EXPECT_FALSE(core::EnumFromInt<E>(value).has_value());
    EXPECT_EQ(core::NameOf(static_cast<E>(value)), "");
}

TEST(Enums, NamesAndValuesAsStored) {
    expectRoundTrip<core::levelNames>({"Forest", "Desert", "Winter", "Cliff", "Cave", "City", "Port", "Canyon", "MainMenu"});
    expectRoundTrip<core::LevelTypeForPaticles>({"Dirt", "Gravi", "Snow"});
    expectRoundTrip<core::Weather>({"Sunny", "Rain", "Snow"});
    expectRoundTrip<core::SkyBoxSet>({"Sunn", "Rain", "Random"});
    expectRoundTrip<core::NededMedal>({"Bronze", "Silver", "Gold", "Platina"});
    expectRoundTrip<core::LevelMissionType>({"BrakeObjects", "WinWood", "WinBronze", "WinSilver", "WinGold", "WinLessThan"});
    expectRoundTrip<core::MissionType>({"DestryObjects", "DriveDistance", "DestroyCar", "CompliteTrack", "SpendMoney",
                                        "EarnMoney", "RefuelGass", "OpenCase", "GetDoubleReward", "BuyUpgrate",
                                        "BuyVinyl", "PaintCar", "BuyTint", "DriveThroughCarLevelUp", "BuyRims",
                                        "PaintRims", "CompliteDailyMission"});
    expectRoundTrip<core::MissionCountType>({"Any", "Gates", "Copter", "Forest", "Port", "Canyon", "Cliff", "LoongLevel", "Car",
                                                      "Desert", "Winter", "City", "Cave"});
}

TEST(Enums, UnknownNamesAreRejected) {
    for (const char* name : {"", "dirt", "DIRT", " Dirt", "Dirt ", "0", "1", "Gravel", "Snowy", "Dirt\n"})
        EXPECT_FALSE(core::ParseEnum<core::LevelTypeForPaticles>(name).has_value()) << '"' << name << '"';
    EXPECT_FALSE(core::ParseEnum<core::MissionType>("DestroyObjects").has_value()); // the stored spelling is DestryObjects
    EXPECT_FALSE(core::ParseEnum<core::MissionCountType>("LongLevel").has_value());
    EXPECT_FALSE(core::ParseEnum<core::Weather>(std::string("Rain\0x", 6)).has_value());
}

} // namespace
