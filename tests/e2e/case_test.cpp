// The reward case, played by the game program: the free case on its
// countdown, the advert cases on their tries, and the onboarding resets.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using gamerun::Crestline;
using gamerun::Output;

class Cases : public gamerun::ProfileTest {
protected:
    Cases() : ProfileTest("cases") {}

    // The unlock keys set to 1 in a "prefs dump", for cars `cars`.
    static std::vector<std::string> Unlocked(const Output& out) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : out.values)
            if (v == "1" && (k.find("TopDecal") != std::string::npos || k.find("SideDecal") != std::string::npos ||
                             k.find("RimsLock") != std::string::npos) &&
                k.find("Bonus") == std::string::npos)
                keys.push_back(k);
        return keys;
    }
};

} // namespace

TEST_F(Cases, AFreeCaseUnlocksAnItemForACarOfTheHighestOpenGroupOnce) {
    Output out = Crestline(profile, {"prefs set Tutorial int 2", "prefs set CarGr1 int 1", "waitscene MainMenu",
                                     "wait 1", "waitactive FreeCaseMark", "click CaseButton",
                                     "waitactive FreeCaseButton 6", "click FreeCaseButton", "waitactive CaseTake 3",
                                     "prefs dump", "click CaseTake", "wait 2", "waitactive FreeCaseClosed",
                                     "text FreeCaseTime", "call CaseButton RewardTimeCheck GetFreeCase", "wait 3",
                                     "prefs dump"});
    ASSERT_EQ(out.status, 0) << out.text;
    std::vector<std::string> unlocked = Unlocked(out);
    ASSERT_EQ(unlocked.size(), 2u) << out.text; // the first dump and the same key in the second
    EXPECT_EQ(unlocked[0], unlocked[1]) << "a second free case came";
    const char car = unlocked[0][0];
    EXPECT_TRUE(car == '3' || car == '4') << unlocked[0];
    const int coins = std::stoi(out.Get("Coins"));
    EXPECT_TRUE(coins == 250 || coins == 500 || coins == 1000) << coins;
    EXPECT_EQ(out.Get("Coins", 1), out.Get("Coins"));
    EXPECT_EQ(out.Get("FreeCaseTime").substr(0, 3), "03:");
}

// The won item is put on the showroom car it was won for, framed by the
// camera's view of it, while the win panel is up; taking the prize brings back
// the player's own car with only what it really has fitted. The seeds draw a
// rim, a roof vinyl and a side vinyl.
TEST_F(Cases, TheWonItemIsShownOnTheCarUntilThePrizeIsTaken) {
    std::set<std::string> kinds;
    for (int seed : {1, 3, 6}) {
        std::filesystem::remove_all(profile);
        Output out = Crestline(profile, {"prefs set Tutorial int 2", "prefs set CarGr1 int 1", "waitscene MainMenu",
                                         "wait 1", "waitactive FreeCaseMark", "click CaseButton",
                                         "waitactive FreeCaseButton 6", "click FreeCaseButton",
                                         "waitactive CaseTake 3", "wait 1", "prefs dump", "showroom",
                                         "active CaseCardBack",
                                         "click CaseTake", "wait 2", "showroom", "active CaseCardBack"},
                               gamerun::Seed(seed));
        ASSERT_EQ(out.status, 0) << out.text;
        std::vector<std::string> unlocked = Unlocked(out);
        ASSERT_EQ(unlocked.size(), 1u) << "seed " << seed << out.text;
        // "3TopDecal8": car 3, the roof vinyl 8.
        const std::string& key = unlocked[0];
        const size_t stem = key.find_first_not_of("0123456789");
        const size_t id = key.find_first_of("0123456789", stem);
        const std::string car = key.substr(0, stem), kind = key.substr(stem, id - stem), item = key.substr(id);
        kinds.insert(kind);
        const std::string shown = kind == "TopDecal" ? "ShowroomTop" : kind == "SideDecal" ? "ShowroomSide" : "ShowroomRims";
        EXPECT_EQ(out.Get("ShowroomCar"), car) << key;
        for (const char* look : {"ShowroomTop", "ShowroomSide", "ShowroomRims"})
            EXPECT_EQ(out.Get(look), look == shown ? item : "0") << key << ": " << look;
        EXPECT_EQ(out.Get("CaseCardBack"), "0") << "the card hides the car";
        // Unlocked, not fitted: the first car again, plain.
        EXPECT_EQ(out.Get("ShowroomCar", 1), "0") << key;
        for (const char* look : {"ShowroomTop", "ShowroomSide", "ShowroomRims"})
            EXPECT_EQ(out.Get(look, 1), "0") << key << ": " << look << " still shown";
        EXPECT_EQ(out.Get("CaseCardBack", 1), "1");
    }
    EXPECT_EQ(kinds.size(), 3u) << "pick seeds that draw a rim, a roof vinyl and a side vinyl";
}

// Seed 1 draws rims for car 3, which has them all: the coins are shown on the
// case's card and the player's car stays on show as it is.
TEST_F(Cases, ACoinPrizeLeavesTheCarOnShowAsItIs) {
    std::vector<std::string> commands = {"prefs set Tutorial int 2", "prefs set CarGr1 int 1"};
    for (int rim = 1; rim <= 10; ++rim) commands.push_back("prefs set 3RimsLock" + std::to_string(rim) + " int 1");
    for (const char* c : {"waitscene MainMenu", "wait 1", "waitactive FreeCaseMark", "click CaseButton",
                          "waitactive FreeCaseButton 6", "click FreeCaseButton", "waitactive CaseTake 3", "wait 1",
                          "prefs dump", "showroom", "active CaseCardBack"})
        commands.emplace_back(c);
    Output out = Crestline(profile, commands, gamerun::Seed(1));
    ASSERT_EQ(out.status, 0) << out.text;
    ASSERT_EQ(Unlocked(out).size(), 10u) << "seed 1 no longer draws rims for car 3" << out.text;
    const int coins = std::stoi(out.Get("Coins"));
    EXPECT_TRUE(coins == 500 || coins == 750 || coins == 1500) << coins;
    EXPECT_EQ(out.Get("ShowroomCar"), "0");
    EXPECT_EQ(out.Get("ShowroomRims"), "0");
    EXPECT_EQ(out.Get("CaseCardBack"), "1");
}

TEST_F(Cases, AdvertCasesUseUpTheirTriesAndAreNotOfferedWithoutOne) {
    Output out = Crestline(profile, {"prefs set Tutorial int 2", "waitscene MainMenu", "wait 1", "click CaseButton",
                                     "waitactive AdsCaseButton3 6", "prefs get CaseAds", "click AdsCaseButton",
                                     "waitactive HouseAd", "waitactive CaseTakeAds 10", "click CaseTakeAds",
                                     "wait 3", "prefs get CaseAds", "prefs set CaseAds int 0", "click CaseButton",
                                     "wait 2", "call CaseScripts Ads_CaseOpen AdsOpenCase", "wait 4",
                                     "call CaseScripts Case AdsCaseComplite", "prefs get CaseAds"},
                           gamerun::Extra("--ad-seconds 2"));
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.Get("CaseAds"), "3");
    EXPECT_EQ(out.Get("CaseAds", 1), "2");
    EXPECT_EQ(out.Get("CaseAds", 2), "0") << "the tries went below zero";
    EXPECT_NE(out.text.find("advert case: no tries left"), std::string::npos) << out.text;
}

TEST_F(Cases, ANewPlayersGarageGivesTheFirstFreeCaseAtOnce) {
    // A free case taken, then the garage of a player still in onboarding.
    Output out = Crestline(profile, {"prefs set Tutorial int 0",
                                     "prefs set TimedRewardsTime string 2026-12-24T09:00:00.000Z",
                                     "prefs set TimedRewardsTime_1 string 2026-12-24T09:00:00.000Z",
                                     "load MainMenu", "waitscene MainMenu", "frames 2",
                                     "prefs get TimedRewardsTime", "prefs get TimedRewardsTime_1"});
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.Get("TimedRewardsTime"), "");
    EXPECT_EQ(out.Get("TimedRewardsTime_1"), "");
}
