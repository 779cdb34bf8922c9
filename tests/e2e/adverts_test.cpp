// The house adverts, played by the game program: the double reward of a race
// result, paid only for an advert watched to its end, and the interstitial at
// every fifth arrival in the garage.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <string>
#include <vector>


namespace {

using gamerun::Crestline;
using gamerun::Output;

// Runs within one test share the same profile, so what one run saves is there when the next one
// starts.
class Adverts : public gamerun::ProfileTest {
protected:
    Adverts() : ProfileTest("adverts") {}
};

// From a fresh garage to the result screen of the first level.
std::vector<std::string> ToTheResult() {
    // Only builds the command list; nothing runs until a test passes it to Crestline. The closing
    // read of Coins is the first one in the output, giving tests the plain race reward to compare
    // with.
    std::vector<std::string> c = gamerun::IntoTheGarage();
    gamerun::Append(c, gamerun::RaceTheFirstLevel());
    gamerun::Append(c, {"waitactive EndScreen 120", "waitactive DoubleRewardButton 2", "prefs get Coins"});
    return c;
}

} // namespace

TEST_F(Adverts, AFinishedAdvertDoublesTheRaceRewardOnce) {
    std::vector<std::string> c = ToTheResult();
    // The first pass goes through the button, the second calls the reward's handler directly.
    // Coins is read after both, so a second payment would show as more than twice the reward.
    for (const char* s : {"click DoubleRewardButton", "waitactive HouseAd", "wait 4", "prefs get Coins",
                          // The control is gone; an advert reached by other means pays nothing more.
                          "call EndScreen Ads_doubleReward ShowAdsDouble", "waitactive HouseAd", "wait 4",
                          "prefs get Coins", "prefs get m1Count"})
        c.push_back(s);
    // Three-second adverts end within the four-second waits, so both are watched to the end.
    Output out = Crestline(profile, c, gamerun::Extra("--ad-seconds 3"));
    ASSERT_EQ(out.status, 0) << out.text;
    const int paid = std::stoi(out.Get("Coins"));
    // With a reward of 0 the doubling checks below would hold without proving anything.
    ASSERT_GT(paid, 0);
    EXPECT_EQ(std::stoi(out.Get("Coins", 1)), 2 * paid);
    EXPECT_EQ(std::stoi(out.Get("Coins", 2)), 2 * paid);
    EXPECT_EQ(out.text.find("DO NOT REWARD"), std::string::npos) << out.text;
}

TEST_F(Adverts, ASkippedOrClosedAdvertPaysNothingAndTheControlStays) {
    std::vector<std::string> c = ToTheResult();
    // The first advert is skipped, the second closed. A skip called after one second must leave
    // the advert up; it goes away through AdSkip once that control appears. After the close, the
    // 12-second wait outlasts the advert's full length, so a late payment would still be caught by
    // the last read of Coins.
    for (const char* s : {"click DoubleRewardButton", "waitactive HouseAd", "wait 1", "call HouseAd HouseAd Skip", "waitactive HouseAd 1",
                          "waitactive AdSkip 6", "click AdSkip", "frames 2", "prefs get Coins",
                          "waitactive DoubleRewardButton 1", "click DoubleRewardButton", "waitactive HouseAd",
                          "wait 2", "click AdClose", "wait 12", "prefs get Coins", "waitactive DoubleRewardButton 1"})
        c.push_back(s);
    Output out = Crestline(profile, c, gamerun::Extra("--ad-seconds 10"));
    ASSERT_EQ(out.status, 0) << out.text;
    const int paid = std::stoi(out.Get("Coins"));
    EXPECT_EQ(std::stoi(out.Get("Coins", 1)), paid);
    EXPECT_EQ(std::stoi(out.Get("Coins", 2)), paid);
    // Both abandoned adverts have to be reported, so the second search starts just past the first
    // match and needs another message.
    size_t first = out.text.find("The player skipped the video - DO NOT REWARD!");
    ASSERT_NE(first, std::string::npos) << out.text;
    EXPECT_NE(out.text.find("The player skipped the video - DO NOT REWARD!", first + 1), std::string::npos);
}

TEST_F(Adverts, TheInterstitialComesAtEveryFifthGarageArrival) {
    // The counter starts at 3 and is set before the scene is loaded again, so this arrival makes
    // it 4 and must bring no advert.
    Output fourth = Crestline(profile, {"prefs set Tutorial int 1", "prefs set NextAds int 3", "load MainMenu",
                                        "waitscene MainMenu", "frames 2", "prefs get NextAds"});
    ASSERT_EQ(fourth.status, 0) << fourth.text;
    EXPECT_EQ(fourth.Get("NextAds"), "4");
    EXPECT_EQ(fourth.text.find("interstitial advert"), std::string::npos) << fourth.text;

    // The same profile carries the 4 over. This arrival is the fifth: the advert comes up and the
    // counter is back at 0 while it shows. The long wait then checks that the garage's button is
    // active afterwards.
    Output fifth = Crestline(profile, {"waitscene MainMenu", "waitactive HouseAd 2", "prefs get NextAds",
                                       "wait 20", "waitactive DailyButton"});
    ASSERT_EQ(fifth.status, 0) << fifth.text;
    EXPECT_EQ(fifth.Get("NextAds"), "0");
}

// The community invitation of the fourth garage start: joining opens exactly
// the configured address and pays the bonus once; then it never comes again.
TEST_F(Adverts, TheCommunityBonusIsPaidOnceThroughTheConfiguredAddress) {
    // Starting from 5 coins, the second read must give 1005. The counter is set to 3 so that this
    // garage start is the one that brings the invitation.
    Output out = Crestline(profile, {"prefs set Tutorial int 1", "prefs set Coins int 5", "prefs set openVkWindow int 3", "waitscene MainMenu",
                                     "waitactive VKwindow 2", "prefs get Coins", "click VkBonusB", "wait 3",
                                     "prefs get Coins", "prefs get askVKjoin"});
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.Get("OpenURL"), "https://crestline.example/community");
    EXPECT_EQ(std::stoi(out.Get("Coins", 1)), std::stoi(out.Get("Coins")) + 1000);
    EXPECT_EQ(out.Get("askVKjoin"), "1");

    // The counter is put back to 3, which would bring the window again for a player who had not
    // answered. The handler is called directly, so the guard against paying twice is tested
    // without the window.
    Output again = Crestline(profile, {"prefs set openVkWindow int 3", "waitscene MainMenu", "frames 5",
                                       "call Prompts OpenURL VKbonus", "wait 3", "prefs get Coins",
                                       "prefs get openVkWindow"});
    ASSERT_EQ(again.status, 0) << again.text;
    EXPECT_EQ(again.Get("Coins"), out.Get("Coins", 1)) << "the bonus was paid twice";
    EXPECT_EQ(again.Get("openVkWindow"), "3") << "an answered invitation still counts";
    // No address was printed in this run, so the repeated call opened nothing.
    EXPECT_EQ(again.Get("OpenURL"), "<missing>");
}
