// Level locking through the game program: on a fresh profile only the first
// level of the map can be pressed; finishing it opens the second.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gamerun::Crestline;
using gamerun::Output;

class LevelUnlock : public gamerun::ProfileTest {
protected:
    LevelUnlock() : ProfileTest("unlock") {}
};

// The garage's community invitation comes at every fourth start, which these
// runs reach; it is not what they are about.
const std::vector<std::string> kToMap = {"prefs set Tutorial int 1", "prefs set openVkWindow int 0",
                                         "waitscene MainMenu", "frames 1", "click StartButton"};

TEST_F(LevelUnlock, FreshProfileCannotStartTheSecondLevelUntilTheFirstIsFinished) {
    for (const char* locked : {"LevelButton1", "LevelButton2", "LevelButton7"}) {
        std::vector<std::string> c = kToMap;
        c.push_back(std::string("click ") + locked);
        Output refused = Crestline(profile, c);
        EXPECT_NE(refused.status, 0) << locked;
        EXPECT_NE(refused.text.find("not interactable"), std::string::npos) << refused.text;
    }

    std::vector<std::string> c = kToMap;
    for (const char* s : {"prefs get Level1", "click LevelButton0", "click StartRace", "waitscene Forest1",
                          "autopilot on", "waitactive EndScreen 120", "prefs get m1mt", "prefs get m1Count",
                          "prefs get m2mt", "prefs get m2Count",
                          // this arrival would be the fifth, whose interstitial is not what this test is about
                          "prefs set NextAds int 0", "click MainMenu", "waitscene MainMenu",
                          "frames 2", "click StartButton", "click LevelButton1", "click StartRace",
                          "waitscene Forest2", "quit"})
        c.push_back(s);
    Output raced = Crestline(profile, c);
    ASSERT_EQ(raced.status, 0) << raced.text;
    EXPECT_NE(raced.text.find("Level1=\n"), std::string::npos) << "level 1 open before any finish";
    // The first day's daily missions: one finished track counts once, and the
    // distance driven goes to "drive 2 km".
    EXPECT_NE(raced.text.find("m1mt=CompliteTrack\nm1Count=1\n"), std::string::npos) << raced.text;
    const size_t at = raced.text.find("m2mt=DriveDistance\nm2Count=");
    ASSERT_NE(at, std::string::npos) << raced.text;
    const int metres = std::stoi(raced.text.substr(at + std::string("m2mt=DriveDistance\nm2Count=").size()));
    EXPECT_GT(metres, 300) << "the first level is longer than that";

    // Still shut: the level after the one just opened.
    c = kToMap;
    c.push_back("click LevelButton2");
    EXPECT_NE(Crestline(profile, c).status, 0);
}

} // namespace

namespace {

// Missions through the game program: a crate-smashing mission on the second
// level, then the last mission of the first boss group; back in the garage
// the group opens the boss.
TEST_F(LevelUnlock, MissionsPayTheirPrizeAndAFinishedGroupOpensTheBossAtTheNextGarageStart) {
    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set Level1 int 1", "prefs set Level3 int 1",
                                  "prefs set Mission10 int 1", "prefs set Mission12 int 1", "waitscene MainMenu",
                                  "frames 1", "click StartButton"};
    for (const char* s : {"click MissionButton11", "click StartRace", "waitscene Forest2", "autopilot on",
                          "waitactive EndScreen 150", "prefs get Mission11", "prefs get Coins", "click MainMenu",
                          "waitscene MainMenu", "frames 2", "prefs get Level20", "click StartButton",
                          "click TabPort", "wait 2", "click MissionButton13", "click StartRace", "waitscene Port2", "autopilot on",
                          "waitactive EndScreen 150", "prefs get Mission13", "prefs get Level20", "click MainMenu",
                          "waitscene MainMenu", "frames 2", "prefs get Level20", "click StartButton",
                          "click TabPort", "wait 2", "click BossButton0", "waitactive BossPanel0 2", "quit"})
        c.push_back(s);
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;
    // Mission 11 asks for two smashed crates; its race pays the prize as the
    // race reward and once more as the mission prize.
    EXPECT_NE(out.text.find("Mission11=1\nCoins=400\n"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("Level20=\nMission13=1\nLevel20=\nLevel20=1\n"), std::string::npos) << out.text;
}

} // namespace
