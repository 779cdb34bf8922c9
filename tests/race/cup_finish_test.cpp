// The cup branch of a race scene: a wreck or an empty tank runs the cup
// finish, the rows follow the points, and the next-race and main-menu
// buttons follow the races left.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "core/SaveKeys.h"
#include "core/TextFormat.h"
#include "platform/World.h"
#include "progression/CupManager.h"
#include "race/DeadTriggerCar.h"
#include "race/EndOfGame.h"
#include "race/EndScreenButtons.h"
#include "race/NiceTimer.h"
#include "race/Pause.h"

using racetest::RaceFixture;

namespace {

// A cup race in the fixture: the cup state with two races, the rivals' times set.
game::CupManager& CupRace(RaceFixture& f, int nextLevel = 1) {
    auto& cup = f.Object("CupState").AddComponent<game::CupManager>();
    cup.CupOn = true;
    cup.cupLevels.emplace_back("Forest", 1, "Sunn", "Sunny", "Dirt");
    cup.cupLevels.emplace_back("Forest", 2, "Sunn", "Sunny", "Dirt");
    cup.NextLevel = nextLevel;
    cup.Reward = 1000;
    cup.OponentName1 = "Rival1";
    cup.OponentName2 = "Rival2";
    cup.OponentName3 = "Rival3";
    for (const char* name : {"CupScreen", "MainMenuCup", "NextCupLevel", "NumPosition", "CupStuff", "ExitCupConfirme"})
        f.Object(name, nullptr, false);
    f.BuildRace();
    f.finish->OponentRaceTime1 = 61.0f;
    f.finish->OponentRaceTime2 = 55.0f;
    f.finish->OponentRaceTime3 = 70.0f;
    return cup;
}

TEST(CupFinish, AWreckOrAnEmptyTankRunsTheCupFinishNotTheGameOver) {
    for (bool timeOver : {false, true}) {
        SCOPED_TRACE(timeOver ? "empty tank" : "wreck");
        RaceFixture f;
        game::CupManager& cup = CupRace(f);
        f.clock->timer = 40.0f;
        f.detector->TimeOver = timeOver;
        f.detector->DeadFunction();
        EXPECT_TRUE(f.finish->PlayerNotFinished);
        EXPECT_TRUE(f.Shown("CupScreen"));
        EXPECT_FALSE(f.Shown("GameOver"));
        EXPECT_FALSE(f.Shown("TimeOver"));
        // No points for the wrecked player, 3-2-1 for the rivals by time, no record.
        EXPECT_EQ(cup.PLayerScore, 0);
        EXPECT_EQ(cup.OponentScore2, 3);
        EXPECT_EQ(cup.OponentScore1, 2);
        EXPECT_EQ(cup.OponentScore3, 1);
        EXPECT_EQ(f.finish->PlayerPlace, 4);
        EXPECT_EQ(f.Record(1), 0.0f);
        EXPECT_TRUE(f.Shown("NextCupLevel")) << "a race is left";
    }
}

TEST(CupFinish, TheLastRacePaysByPlaceAndLeavesWithoutAsking) {
    RaceFixture f;
    f.store.SetInt("Coins", 0);
    f.store.SetInt("RimBonus0", 10);
    game::CupManager& cup = CupRace(f, 2);
    f.finish->WinCof = 10.0f;
    cup.OponentScore1 = 5;  // earlier races: the player trails two rivals
    cup.OponentScore2 = 4;
    cup.PLayerScore = 1;
    f.clock->timer = 58.0f;  // second this race: 2 points, 3 in all
    f.finish->CupLevelFinish();
    f.Run(0.5f, 0.1f);
    EXPECT_EQ(f.clockLabel->text, core::TimeText(58.0f)) << "the clock behind the standings shows the scored time";
    EXPECT_EQ(cup.PLayerScore, 3);
    EXPECT_EQ(f.finish->PlayerPlace, 3);
    EXPECT_EQ(f.finish->CupReward, 250);
    EXPECT_EQ(core::keys::Coins(f.store), 275);
    EXPECT_FALSE(f.Shown("NextCupLevel"));
    EXPECT_TRUE(f.Shown("MainMenuCup"));
    // The record goes to the race scene's own level (0 here), not to the
    // carrier's level, which names the cup's first race.
    EXPECT_NEAR(f.Record(0), 58.0f, 1e-4f);
    EXPECT_EQ(f.Record(1), 0.0f);
    f.finish->CupLevelFinish();  // a second crossing pays nothing
    EXPECT_EQ(core::keys::Coins(f.store), 275);
}

TEST(CupFinish, LeavingBeforeTheLastRaceAsksFirst) {
    RaceFixture f;
    CupRace(f, 1);
    auto& buttons = f.Object("Buttons").AddComponent<game::EndScreenButtons>();
    f.finish->ExitCupConfirme = f.world.FindIncludingInactive("ExitCupConfirme");
    buttons.MainMenuCup();
    EXPECT_TRUE(f.Shown("ExitCupConfirme"));
    EXPECT_TRUE(f.pause->inCup);
    EXPECT_FALSE(f.Shown("PauseRetry")) << "no retry in a cup";
    EXPECT_FALSE(f.Shown("GameOverRetry"));
}

} // namespace
