// The road of one map race, played by the game program: garage, level map,
// race scene through the loading overlay, autopilot to the finish, the result
// in the save store, and back to the garage; then a slower second run.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "platform/Log.h"
#include "tools/level_check_runner.h"

namespace {

using gamerun::Crestline;
using gamerun::Output;


std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int RewardOfLevel(int level) {
    eng::Log::SetQuiet(true);
    std::string error;
    for (const auto& l : levelcheck::ShippedLevels(error))
        if (l.level == level) return l.reward;
    ADD_FAILURE() << "no shipped level " << level << " " << error;
    return 0;
}

class MapRace : public gamerun::ProfileTest {
protected:
    MapRace() : ProfileTest("map_race") {}
};

// From the map: choose the first level, race it and land on the result screen.
const std::vector<std::string> kRaceFromMap = gamerun::RaceTheFirstLevel();

} // namespace

TEST_F(MapRace, FirstFinishRecordsMedalOpensNextLevelAndPaysThenASlowerRunOnlyPays) {
    const int reward = RewardOfLevel(0);
    const int bonusPercent = 10;  // a rim worth 10 % on car 0
    const int paid = reward + reward * bonusPercent / 100;

    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set RimBonus0 int " + std::to_string(bonusPercent),
                                  "waitscene MainMenu", "frames 1"};
    gamerun::Append(c, kRaceFromMap);
    for (const char* s : {"waitactive EndScreen 120", "prefs get TimeRecordLevel0", "prefs get MedalLevel0",
                          "prefs get CarLvl0", "prefs get Level1", "prefs get Coins", "text BestPlace", "click MainMenu",
                          "waitscene MainMenu", "frames 1"})
        c.push_back(s);
    // The second run lifts off the gas for a few seconds on the way.
    gamerun::Append(c, kRaceFromMap);
    for (const char* s : {"wait 12", "drive release", "wait 3", "autopilot on", "waitactive EndScreen 120",
                          "prefs get TimeRecordLevel0", "prefs get MedalLevel0", "prefs get CarLvl0", "prefs get Coins",
                          "text BestPlace", "click MainMenu", "waitscene MainMenu", "frames 1", "click StartButton",
                          "click LevelButton0", "frames 2", "text BestTimes", "prefs get PersonalBests0"})
        c.push_back(s);

    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;

    const float record = std::stof(out.Get("TimeRecordLevel0"));
    EXPECT_GT(record, 0.0f);
    EXPECT_GE(std::stoi(out.Get("MedalLevel0")), 1);
    EXPECT_EQ(out.Get("CarLvl0"), "1");
    EXPECT_EQ(out.Get("Level1"), "1");
    EXPECT_EQ(out.Get("Coins"), std::to_string(paid));

    EXPECT_EQ(out.Get("TimeRecordLevel0", 1), out.Get("TimeRecordLevel0")) << "the slower run set a record";
    EXPECT_EQ(out.Get("MedalLevel0", 1), out.Get("MedalLevel0"));
    EXPECT_EQ(out.Get("CarLvl0", 1), "1") << "only the first finish raises the car level";
    EXPECT_EQ(out.Get("Coins", 1), std::to_string(2 * paid));

    // Both finishes are among the level's personal bests, the slower second.
    const size_t first = out.text.find("BestPlace=Place 1 of your five best times\n");
    EXPECT_NE(first, std::string::npos) << out.text;
    EXPECT_NE(out.text.find("BestPlace=Place 2 of your five best times\n", first), std::string::npos) << out.text;
    const std::string bests = out.Get("PersonalBests0");
    EXPECT_EQ(std::stof(bests), record) << bests;
    EXPECT_EQ(std::count(bests.begin(), bests.end(), ';'), 1) << bests;
    EXPECT_NE(out.text.find("BestTimes=1.  " + core::TimeText(record) + "   Hatchback   "), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("\n2.  "), std::string::npos) << out.text;
}

// The store survives the program: a new start of the game sees the result.
TEST_F(MapRace, ResultIsInTheStoreAfterARestart) {
    std::vector<std::string> c = gamerun::IntoTheGarage();
    gamerun::Append(c, kRaceFromMap);
    c.push_back("waitactive EndScreen 120");
    c.push_back("click MainMenu");
    c.push_back("waitscene MainMenu");
    ASSERT_EQ(Crestline(profile, c).status, 0);

    Output again = Crestline(profile, {"waitscene MainMenu", "prefs get TimeRecordLevel0", "prefs get Level1", "prefs get Coins"});
    ASSERT_EQ(again.status, 0) << again.text;
    EXPECT_GT(std::stof(again.Get("TimeRecordLevel0")), 0.0f);
    EXPECT_EQ(again.Get("Level1"), "1");
    EXPECT_EQ(again.Get("Coins"), std::to_string(RewardOfLevel(0)));
}

// With ghost recording on, the record run leaves the body and both wheel
// replays of level 0, and a slower run leaves them as they are.
TEST_F(MapRace, WithGhostsOnlyTheRecordRunWritesTheReplays) {
    std::vector<std::string> c = gamerun::IntoTheGarage();
    gamerun::Append(c, kRaceFromMap);
    for (const char* s : {"waitactive EndScreen 120", "click MainMenu", "waitscene MainMenu"}) c.push_back(s);
    Output first = Crestline(profile, c, gamerun::Extra("--ghosts"));
    ASSERT_EQ(first.status, 0) << first.text;
    const char* files[] = {"0save.dat", "0Fsave.dat", "0Bsave.dat"};
    std::vector<std::string> saved;
    for (const char* f : files) {
        ASSERT_TRUE(std::filesystem::exists(profile / f)) << f;
        saved.push_back(Bytes(profile / f));
        EXPECT_GT(saved.back().size(), 1000u) << f;
    }

    std::vector<std::string> slow = {"waitscene MainMenu", "frames 1"};
    gamerun::Append(slow, kRaceFromMap);
    for (const char* s : {"wait 12", "drive release", "wait 3", "autopilot on", "waitactive EndScreen 120",
                          "click MainMenu", "waitscene MainMenu"})
        slow.push_back(s);
    Output second = Crestline(profile, slow, gamerun::Extra("--ghosts"));
    ASSERT_EQ(second.status, 0) << second.text;
    // The record run's three files agree with each other and with its record.
    EXPECT_EQ(second.text.find("is not played"), std::string::npos) << second.text;
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(Bytes(profile / files[i]), saved[i]) << files[i];
}

// The player's "Ghost" switch on the map: a profile that never presses it
// records nothing; pressed, it stores GhostShow = 1 and the record run leaves
// its replay files.
TEST_F(MapRace, GhostsAreThePlayersChoice) {
    std::vector<std::string> c = gamerun::IntoTheGarage();
    gamerun::Append(c, kRaceFromMap);
    for (const char* s : {"waitactive EndScreen 120", "frames 1", "prefs get GhostShow", "active ResultChartPanel",
                          "click MainMenu", "waitscene MainMenu", "frames 1", "click StartButton", "click LevelButton0",
                          "frames 2", "active WatchRecord"})
        c.push_back(s);
    Output plain = Crestline(profile, c);
    ASSERT_EQ(plain.status, 0) << plain.text;
    EXPECT_EQ(plain.Get("GhostShow"), "");
    EXPECT_EQ(plain.Get("ResultChartPanel"), "0") << "a chart without ghosts";
    EXPECT_EQ(plain.Get("WatchRecord"), "0") << "a record run to watch without ghosts";
    for (const char* f : {"0save.dat", "0Fsave.dat", "0Bsave.dat", "0trace.dat"}) EXPECT_FALSE(std::filesystem::exists(profile / f)) << f;

    std::filesystem::remove_all(profile);
    std::vector<std::string> on = {"prefs set Tutorial int 1", "waitscene MainMenu", "frames 1", "click StartButton",
                                   "click GhostOption", "prefs get GhostShow", "click LevelButton0", "click StartRace",
                                   "waitscene Forest1", "autopilot on", "waitactive EndScreen 120", "click MainMenu",
                                   "waitscene MainMenu"};
    Output chosen = Crestline(profile, on);
    ASSERT_EQ(chosen.status, 0) << chosen.text;
    EXPECT_EQ(chosen.Get("GhostShow"), "1");
    for (const char* f : {"0save.dat", "0Fsave.dat", "0Bsave.dat", "0trace.dat"}) EXPECT_TRUE(std::filesystem::exists(profile / f)) << f;
}

// With the option on, later runs of level 0 race the record run's ghost, and
// the split on the race screen agrees with the track: "−" while the player's
// car is in front of the ghost, "+" while it is behind.
TEST_F(MapRace, TheSplitSaysWhoIsAhead) {
    // Lifts off the gas for 3 s after `liftAt` seconds (0: never), then reads
    // the split and the positions `readAt` seconds after the scene began.
    auto race = [](std::vector<std::string>& c, int liftAt, int readAt) {
        gamerun::Append(c, kRaceFromMap);
        c.push_back("text GhostSplit");  // before the start line: nothing yet
        int at = 0;
        if (liftAt) {
            c.push_back("wait " + std::to_string(liftAt));
            c.push_back("drive release");
            c.push_back("wait 3");
            c.push_back("autopilot on");
            at = liftAt + 3;
        }
        c.push_back("wait " + std::to_string(readAt - at));
        c.push_back("text GhostSplit");
        c.push_back("status");
        for (const char* s : {"waitactive EndScreen 120", "frames 1", "active ResultChartPanel", "active ChartThisRun",
                              "active ChartRecordRun", "click MainMenu", "waitscene MainMenu", "frames 1"})
            c.push_back(s);
    };
    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set GhostShow int 1", "waitscene MainMenu", "frames 1"};
    race(c, 12, 16);  // the record, with a lift-off
    race(c, 0, 16);   // faster: in front once the ghost lifted off
    race(c, 8, 11);   // slower than that new record: behind
    Output out = Crestline(profile, c);
    ASSERT_EQ(out.status, 0) << out.text;

    std::vector<std::string> status;
    for (size_t at = out.text.find("{\"scene\""); at != std::string::npos; at = out.text.find("{\"scene\"", at + 1))
        status.push_back(out.text.substr(at, out.text.find('\n', at) - at));
    ASSERT_EQ(status.size(), 3u) << out.text;
    auto number = [](const std::string& line, const std::string& member) {
        const size_t at = line.find(member);
        return at == std::string::npos ? std::nanf("") : std::stof(line.substr(at + member.size()));
    };
    EXPECT_EQ(status[0].find("ghost"), std::string::npos) << "no ghost on the first run: " << status[0];
    const std::string minus = "\xE2\x88\x92";
    for (int run : {1, 2}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(out.Get("GhostSplit", 2 * run), "") << "no split before the start line";
        const std::string split = out.Get("GhostSplit", 2 * run + 1);
        const float car = number(status[size_t(run)], "\"car\": {\"x\": ");
        const float ghost = number(status[size_t(run)], "\"ghost\": {\"x\": ");
        ASSERT_FALSE(std::isnan(ghost)) << status[size_t(run)];
        EXPECT_GT(std::fabs(car - ghost), 2.0f) << "the runs are too close to tell";
        if (car > ghost)
            EXPECT_EQ(split.rfind(minus, 0), 0u) << split << " in front: " << status[size_t(run)];
        else
            EXPECT_EQ(split.rfind("+", 0), 0u) << split << " behind: " << status[size_t(run)];
    }
    // The result chart: this run alone on the first run, then beside the record run it raced.
    for (int run : {0, 1, 2}) {
        EXPECT_EQ(out.Get("ResultChartPanel", run), "1") << run;
        EXPECT_EQ(out.Get("ChartThisRun", run), "1") << run;
        EXPECT_EQ(out.Get("ChartRecordRun", run), run == 0 ? "0" : "1") << run;
    }
    EXPECT_GT(number(status[1], "\"car\": {\"x\": "), number(status[1], "\"ghost\": {\"x\": "));
    EXPECT_LT(number(status[2], "\"car\": {\"x\": "), number(status[2], "\"ghost\": {\"x\": "));
}

// "Watch record" on the map plays the stored record run alone: at ×4 it ends
// after a quarter of the record's time (of frame time), its clock at the
// record; pause holds it, restart starts it again, and it leads back to the garage.
TEST_F(MapRace, TheViewerPlaysTheRecordRunAtFourTimesTheSpeed) {
    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set GhostShow int 1", "waitscene MainMenu", "frames 1"};
    gamerun::Append(c, kRaceFromMap);
    for (const char* s : {"waitactive EndScreen 120", "prefs get TimeRecordLevel0", "click MainMenu", "waitscene MainMenu"})
        c.push_back(s);
    Output race = Crestline(profile, c);
    ASSERT_EQ(race.status, 0) << race.text;
    const float record = std::stof(race.Get("TimeRecordLevel0"));
    ASSERT_GT(record, 10.0f);

    auto seconds = [](float s) { return std::to_string(s); };
    const float quarter = record / 4.0f;
    Output watch = Crestline(profile, {"waitscene MainMenu", "frames 1", "click StartButton", "click LevelButton0", "frames 2",
                                       "active WatchRecord", "click WatchRecord", "waitscene Forest1", "waitactive ViewerPanel 10",
                                       "text RaceTime", "click ViewerPauseButton", "wait 2", "text RaceTime",
                                       "click ViewerPauseButton", "click ViewerFast", "wait " + seconds(quarter - 0.5f),
                                       "active ViewerEnd", "wait 1", "active ViewerEnd", "text RaceTime",
                                       "click ViewerRestart", "frames 1", "active ViewerEnd", "status", "click ViewerExit",
                                       "waitscene MainMenu", "status"});
    ASSERT_EQ(watch.status, 0) << watch.text;
    EXPECT_EQ(watch.Get("WatchRecord"), "1");
    EXPECT_EQ(watch.Get("RaceTime", 1), watch.Get("RaceTime", 0)) << "paused";
    EXPECT_EQ(watch.Get("ViewerEnd", 0), "0") << "ended before a quarter of the record's time";
    EXPECT_EQ(watch.Get("ViewerEnd", 1), "1") << "not ended after a quarter of the record's time";
    const std::string end = watch.Get("RaceTime", 2);
    EXPECT_EQ(end.substr(0, 5), core::TimeText(record).substr(0, 5)) << end;
    EXPECT_EQ(watch.Get("ViewerEnd", 2), "0") << "restarted";
    // Nobody races: no player car; the ghost drives; the garage runs at normal speed again.
    EXPECT_NE(watch.text.find("\"timeScale\": 4.000, \"ghost\""), std::string::npos) << watch.text;
    EXPECT_NE(watch.text.find("{\"scene\": \"MainMenu\", \"time\""), std::string::npos);
    EXPECT_NE(watch.text.find("\"timeScale\": 1.000}"), std::string::npos) << watch.text;
}
