// The daily-mission board, played by the game program: a mission finished in a
// race shows on the board in the garage, and its prize is paid once.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TimedRewards.h"

namespace {

using gamerun::Crestline;
using gamerun::Output;

class DailyBoard : public gamerun::ProfileTest {
protected:
    DailyBoard() : ProfileTest("daily_board") {}
};

// Three known missions, and a board countdown started a minute ago so that no
// renewal draws others meanwhile.
std::vector<std::string> KnownMissions() {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    return {
        "prefs set Tutorial int 1",
        "prefs set m1mt string CompliteTrack", "prefs set m1mct string Any", "prefs set m1CountM int 1",
        "prefs set m1Prize int 120", "prefs set m1Count int 0",
        "prefs set m2mt string RefuelGass", "prefs set m2mct string Any", "prefs set m2CountM int 50",
        "prefs set m2Prize int 80", "prefs set m2Count int 0",
        "prefs set m3mt string BuyRims", "prefs set m3mct string Any", "prefs set m3CountM int 2",
        "prefs set m3Prize int 90", "prefs set m3Count int 0",
        "prefs set TimedRewardsTime_2 string " + eng::TimedRewards::FormatMoment(now - 60.0),
    };
}

} // namespace

TEST_F(DailyBoard, AMissionFinishedInARaceShowsAndItsPrizeIsTakenOnce) {
    std::vector<std::string> c = KnownMissions();
    gamerun::Append(c, {"waitscene MainMenu", "frames 1"});
    gamerun::Append(c, gamerun::RaceTheFirstLevel());
    for (const char* s :
         {"waitactive EndScreen 120", "click MainMenu", "waitscene MainMenu",
          "wait 1", "click DailyButton", "waitactive DailyPanel", "text DailyState1", "text DailyState3",
          "waitactive TakePrize1", "prefs get Coins", "click TakePrize1", "prefs get Coins", "prefs get mStat1",
          "waitactive DailyDone1",
          // The control is gone; the operation reached by other means pays nothing.
          "call DailyMission1 DailyMission TakeMissionPrize", "prefs get Coins", "text DailyState1"})
        c.push_back(s);
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;

    EXPECT_EQ(out.Get("DailyState1"), "1/1");
    EXPECT_EQ(out.Get("DailyState3"), "0/2");
    const int before = std::stoi(out.Get("Coins"));
    EXPECT_GT(before, 0) << "the race paid its reward";
    EXPECT_EQ(std::stoi(out.Get("Coins", 1)), before + 120);
    EXPECT_EQ(out.Get("mStat1"), "1");
    EXPECT_EQ(std::stoi(out.Get("Coins", 2)), before + 120);
    EXPECT_EQ(out.Get("DailyState1", 1), "1/1");

    // After a restart the entry still shows the prize as taken.
    Output again = Crestline(profile, {"waitscene MainMenu", "wait 1", "click DailyButton", "waitactive DailyDone1",
                                       "prefs get Coins", "prefs get m1mt"});
    ASSERT_EQ(again.status, 0) << again.text;
    EXPECT_EQ(std::stoi(again.Get("Coins")), before + 120);
    EXPECT_EQ(again.Get("m1mt"), "CompliteTrack") << "the board renewed before its time";
}

// When the countdown has run out, opening the board draws three new missions
// and clears the taken marks; the countdown then ends at the next 09:00.
TEST_F(DailyBoard, ARunOutCountdownRenewsTheMissionsOnce) {
    std::vector<std::string> c = KnownMissions();
    c.back() = "prefs set TimedRewardsTime_2 string 2020-01-01T00:00:00.000Z";
    for (const char* s : {"prefs set mStat1 int 1", "prefs set m1Count int 1", "waitscene MainMenu", "wait 1",
                          "click DailyButton", "waitactive DailyPanel", "prefs get mStat1", "prefs get m1Count",
                          "prefs get m1mt", "prefs get TimedRewardsTime_2", "text DailyTimer", "click DailyClose",
                          "click DailyButton", "prefs get TimedRewardsTime_2"})
        c.push_back(s);
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.Get("mStat1"), "0");
    EXPECT_EQ(out.Get("m1Count"), "0");
    EXPECT_NE(out.Get("m1mt"), "<missing>");
    EXPECT_NE(out.Get("m1mt"), "");
    EXPECT_NE(out.Get("TimedRewardsTime_2"), "2020-01-01T00:00:00.000Z");
    EXPECT_EQ(out.Get("TimedRewardsTime_2", 1), out.Get("TimedRewardsTime_2")) << "a second press renewed again";
    // The period was aligned so that it began at a 09:00 of the local clock.
    const std::string timer = out.Get("DailyTimer");
    ASSERT_EQ(timer.size(), 8u) << timer;
    EXPECT_LE(std::stoi(timer.substr(0, 2)), 24);
}
