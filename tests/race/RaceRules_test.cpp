/*
 * Checks the scoring rules of a race as plain functions, with no scene, clock or store. Each test
 * walks a table of inputs and expected results, and most rows sit on or right beside a limit,
 * where a changed comparison or rounding would show. The rules build on each other in play: a time
 * earns a medal, and the medal or the time decides whether the level's mission is done.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Enums.h"
#include "race/RaceRules.h"

using core::LevelMissionType;
using core::NededMedal;
namespace RaceRules = game::RaceRules;

// A time equal to a limit earns the better medal: 70.0 is silver and 70.01 is bronze.
TEST(RaceRules, MedalGrading) {
    // Thresholds Silver 70, Gold 60, Platina 50; every finish earns at least bronze.
    struct Case {
        float t;
        NededMedal medal;
    } cases[] = {
        {500.0f, NededMedal::Bronze}, {75.0f, NededMedal::Bronze},   {70.01f, NededMedal::Bronze},
        {70.0f, NededMedal::Silver},  {60.5f, NededMedal::Silver},   {60.0f, NededMedal::Gold},
        {50.01f, NededMedal::Gold},   {50.0f, NededMedal::Platina},  {12.0f, NededMedal::Platina},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceRules::MedalFor(c.t, 70.0f, 60.0f, 50.0f), c.medal) << "t = " << c.t;
}

// A record falls only to a strictly smaller, positive and finite time. Zero is special on both
// sides: as a stored record it means there is none yet, so as a finish time it must be refused.
TEST(RaceRules, RecordKeptOrReplaced) {
    struct Case {
        float record, t;
        bool replaced;
    } cases[] = {
        {0.0f, 83.5f, true},     // no record yet
        {90.0f, 83.5f, true},    // faster
        {83.5f, 83.5f, false},   // as fast keeps the old one
        {80.0f, 83.5f, false},   // slower
        {80.0f, 79.999f, true},  // by a thousandth
        {0.0f, 0.0f, false},     // no clock ran: a stored 0 would read as no record
        {90.0f, -1.0f, false},
        {0.0f, std::numeric_limits<float>::quiet_NaN(), false},
        {0.0f, std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceRules::IsNewRecord(c.record, c.t), c.replaced) << "record " << c.record << ", finish " << c.t;
}

// The result is the prize plus its bonus in whole coins: 50 with 15% gives 7.5, rounded to 8, so
// 58. The order of the float multiplications is part of the rule. Exact arithmetic would make 5%
// of 30 a tie at 1.5 and pay 32, where the float product falls just below and pays 31.
TEST(RaceRules, RewardWithBonusRoundsHalvesToEvenInFloat) {
    struct Case {
        float win, cof, paid;
    } cases[] = {
        {100, 15, 115}, {100, 25, 125}, {50, 5, 52},  // 2.5 -> 2
        {50, 15, 58},                                 // 7.5 -> 8
        {30, 5, 31},                                  // in float 30 x 0.01 x 5 is 1.4999999
        {10, 35, 13},                                 // and 10 x 0.01 x 35 is 3.4999998
        {100, 0, 100}, {0, 40, 0},  {1234, 10, 1357}, // 123.4 -> 123
        {250, 1, 252},                                // 2.5 -> 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceRules::RewardWithBonus(c.win, c.cof), c.paid) << c.win << " with " << c.cof << "%";
}

// The medal missions ask for something better than the medal they name: WinBronze needs silver,
// WinSilver needs gold and WinGold needs platina, while WinWood accepts bronze. WinLessThan is
// strict, so 60 s against a limit of 60 fails. BrakeObjects compares the two counts, and a target
// of 0 is met at once. The limit of 1 s in the other rows would fail them if time were wrongly
// taken into account.
TEST(RaceRules, MissionRules) {
    struct Case {
        LevelMissionType type;
        NededMedal medal;
        float t, nTime;
        int destroyed, nObjects;
        bool done;
    } cases[] = {
        {LevelMissionType::WinWood, NededMedal::Bronze, 90, 1, 0, 0, true},
        {LevelMissionType::WinBronze, NededMedal::Bronze, 90, 1, 0, 0, false},
        {LevelMissionType::WinBronze, NededMedal::Silver, 65, 1, 0, 0, true},
        {LevelMissionType::WinSilver, NededMedal::Silver, 65, 1, 0, 0, false},
        {LevelMissionType::WinSilver, NededMedal::Gold, 55, 1, 0, 0, true},
        {LevelMissionType::WinSilver, NededMedal::Platina, 45, 1, 0, 0, true},
        {LevelMissionType::WinGold, NededMedal::Gold, 55, 1, 0, 0, false},
        {LevelMissionType::WinGold, NededMedal::Platina, 45, 1, 0, 0, true},
        {LevelMissionType::WinLessThan, NededMedal::Bronze, 59.9f, 60, 0, 0, true},
        {LevelMissionType::WinLessThan, NededMedal::Bronze, 60, 60, 0, 0, false},
        {LevelMissionType::BrakeObjects, NededMedal::Platina, 45, 1, 0, 0, true},
        {LevelMissionType::BrakeObjects, NededMedal::Platina, 45, 1, 0, 3, false},
        {LevelMissionType::BrakeObjects, NededMedal::Platina, 45, 1, 3, 3, true},
    };
    // The message names the mission and the medal, since the row number alone is not printed.
    for (const Case& c : cases)
        EXPECT_EQ(RaceRules::MissionDone(c.type, c.medal, c.t, c.nTime, c.destroyed, c.nObjects), c.done)
            << core::NameOf(c.type) << " with " << core::NameOf(c.medal);
}
