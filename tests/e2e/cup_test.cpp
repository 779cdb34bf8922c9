// Cups through the game program: an ordinary cup of three races driven by the
// autopilot, its standings and prize checked against a calculation of the
// test's own; a boss cup won, which opens the boss's car group.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gamerun::Crestline;
using gamerun::Output;

class Cup : public gamerun::ProfileTest {
protected:
    Cup() : ProfileTest("cup") {}
};

struct RaceLine {
    bool finished = false;
    float player = 0.0f;
    std::vector<float> rivals;
    std::vector<int> totals;
    int place = 0;
};

std::vector<RaceLine> CupRaces(const std::string& text) {
    std::vector<RaceLine> out;
    const std::regex re(R"(cup race \w+: player (DNF|[0-9.]+), rivals([ 0-9.-]+); totals([ 0-9]+); place ([0-9]+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        RaceLine r;
        r.finished = (*it)[1] != "DNF";
        if (r.finished) r.player = std::stof((*it)[1]);
        std::istringstream rivals((*it)[2].str()), totals((*it)[3].str());
        for (float t; rivals >> t;) r.rivals.push_back(t);
        for (int p; totals >> p;) r.totals.push_back(p);
        r.place = std::stoi((*it)[4]);
        out.push_back(r);
    }
    return out;
}

TEST_F(Cup, AnOrdinaryCupEndsWithTheStandingsAndPrizeOfItsRaces) {
    const int bonusPercent = 10;  // rims worth 10 % on the racing car
    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set Level1 int 1", "prefs set Level2 int 1",
                                  "prefs set RimBonus0 int " + std::to_string(bonusPercent),
                                  // A fast record on the second race: its rivals are drawn around it.
                                  "prefs set TimeRecordLevel1 float 58", "waitscene MainMenu",
                                  "frames 1", "click StartButton", "click CupButton0", "click StartRace",
                                  "waitscene Forest1", "autopilot on", "waitactive CupScreen 150",
                                  "waitactive NextCupLevel 2", "click NextCupLevel", "waitscene Forest2", "autopilot on",
                                  "waitactive CupScreen 150", "waitactive NextCupLevel 2", "click NextCupLevel",
                                  "waitscene Port1", "autopilot on", "waitactive CupScreen 150",
                                  "waitactive MainMenuCup 2", "prefs get Coins", "prefs get TimeRecordLevel0",
                                  "prefs get TimeRecordLevel1", "prefs get TimeRecordLevel2", "click MainMenuCup",
                                  "waitscene MainMenu"};
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;
    const std::vector<RaceLine> races = CupRaces(out.text);
    ASSERT_EQ(races.size(), 3u) << out.text;

    // The test's own scoring: 3, 2, 1 by time, points summed over the races.
    std::vector<int> totals(4, 0);
    for (const RaceLine& r : races) {
        ASSERT_EQ(r.rivals.size(), 3u);
        std::vector<float> times = {r.finished ? r.player : 1e9f, r.rivals[0], r.rivals[1], r.rivals[2]};
        for (int racer = 0; racer < 4; ++racer) {
            if (racer == 0 && !r.finished) continue;
            int faster = 0;
            for (int other = 0; other < 4; ++other)
                if (times[other] < times[racer]) ++faster;
            totals[racer] += faster < 3 ? 3 - faster : 0;
        }
        EXPECT_EQ(r.totals, totals);
    }
    int place = 1;
    for (int racer = 1; racer < 4; ++racer)
        if (totals[racer] > totals[0]) ++place;
    EXPECT_EQ(races.back().place, place);
    const int prize = place == 1 ? 600 : place == 2 ? 300 : place == 3 ? 150 : 75;
    const int total = prize + (prize * bonusPercent + 50) / 100;  // no halves at these prizes
    EXPECT_EQ(out.Line("Coins"), std::to_string(total));

    // Each race kept its record under its own level.
    EXPECT_NEAR(std::stof(out.Line("TimeRecordLevel0")), races[0].player, 0.01f);
    EXPECT_NEAR(std::stof(out.Line("TimeRecordLevel1")), std::min(58.0f, races[1].player), 0.01f);
    for (float rival : races[1].rivals) {
        EXPECT_GE(rival, 53.0f);
        EXPECT_LE(rival, 73.0f);
    }
    EXPECT_NEAR(std::stof(out.Line("TimeRecordLevel2")), races[2].player, 0.01f);
}

} // namespace

namespace {

// The first boss cup won: the boss beaten, its car group, level and reward
// items open, the window pays its prize 1.5 s after it opens, and a car of
// the opened group can then be bought.
TEST_F(Cup, ABossCupWonOpensTheCarGroupAndPaysAfterTheWindowOpens) {
    std::vector<std::string> c = {
        "prefs set Tutorial int 1", "prefs set Level2 int 1", "prefs set Level3 int 1", "prefs set Level20 int 1",
        // Records the autopilot beats: the boss is drawn from a second under to ten over them.
        "prefs set TimeRecordLevel2 float 60", "prefs set TimeRecordLevel3 float 65", "prefs set Coins int 5000",
        "waitscene MainMenu", "frames 1", "click StartButton", "click TabPort", "wait 2", "click BossButton0",
        "click BossCupButton1", "click StartRace", "waitscene Port1", "autopilot on", "waitactive CupScreen 150",
        "waitactive NextCupLevel 2", "click NextCupLevel", "waitscene Port2", "autopilot on",
        "waitactive CupScreen 150", "waitactive BossReward1 2", "prefs get Coins", "wait 1.4", "prefs get Coins",
        "wait 0.2", "prefs get Coins", "prefs get Boss1", "prefs get CarGr1", "prefs get Level4",
        "prefs get BossRewardSideDecal1", "waitactive BossRewardClose1 3", "click BossRewardClose1",
        "click MainMenuCup", "waitscene MainMenu", "frames 2", "click NextCarButton", "click NextCarButton",
        "click NextCarButton", "click BuyButton", "prefs get Car3"};
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;
    const std::vector<RaceLine> races = CupRaces(out.text);
    ASSERT_EQ(races.size(), 2u);
    for (const RaceLine& r : races) {
        ASSERT_EQ(r.rivals.size(), 1u) << "one boss";
        EXPECT_LT(r.player, r.rivals[0]);
    }
    EXPECT_EQ(out.Line("Coins", 0), "5000");
    EXPECT_EQ(out.Line("Coins", 1), "5000") << "paid before 1.5 s";
    EXPECT_EQ(out.Line("Coins", 2), "6500");
    for (const char* key : {"Boss1", "CarGr1", "Level4", "BossRewardSideDecal1", "Car3"}) EXPECT_EQ(out.Line(key), "1") << key;
}

} // namespace
