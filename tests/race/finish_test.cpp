#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "vehicle/CarUpgrades.h"

using core::LevelMissionType;
using core::NededMedal;
using game::EndOfGame;
using racetest::RaceFixture;

TEST(RaceFinish, RewardBonusComesFromTheCarsVinylsAndRims) {
    RaceFixture f;
    f.store.SetInt("CurrentCar", 4);
    f.store.SetInt("TopDecalBonus4", 5);
    f.store.SetInt("SideDecalBonus4", 7);
    f.store.SetInt("RimBonus4", 3);
    f.store.SetInt("Coins", 1000);
    f.Carrier(3, 4, 100);
    f.BuildRace();
    EXPECT_EQ(f.finish->WinCof, 15.0f);
    EXPECT_EQ(f.finish->Win, 100.0f);
    f.Finish(80.0f);
    EXPECT_EQ(f.store.GetInt("Coins"), 1115);
    EXPECT_EQ(f.Text("Reward00"), "115");
    EXPECT_EQ(f.Count(3), 115);  // EarnMoney
}

// The stored racing car is the one car of the race: an upgrade table left
// naming another car changes neither the bonus nor whose level rises.
TEST(RaceFinish, TheStoredRacingCarGetsTheBonusAndTheCarLevel) {
    RaceFixture f;
    f.store.SetInt("CurrentCar", 4);
    f.store.SetInt("RimBonus4", 10);
    f.store.SetInt("RimBonus1", 40);
    f.Object("Upgrades").AddComponent<game::CarUpgrades>().CurrentCarID = 1;
    f.Carrier(3, 4, 100);
    f.BuildRace();
    EXPECT_EQ(f.finish->WinCof, 10.0f);
    f.Finish(80.0f);
    EXPECT_EQ(f.store.GetInt("Coins"), 110);
    EXPECT_EQ(f.store.GetInt("CarLvl4"), 1);
    EXPECT_FALSE(f.store.HasKey("CarLvl1"));
}

// One level raced again and again over the same save store.
TEST(RaceFinish, RecordsMedalsAndCarLevelOverSeveralRuns) {
    core::SaveStore store;
    store.SetInt("CurrentCar", 2);
    store.SetInt("GhostRecording", 1);
    struct Run {
        float t;
        NededMedal medal;
        bool newRecord;
        float record;
        int medalLevel, carLevel;
    } runs[] = {
        {75.0f, NededMedal::Bronze, true, 75.0f, 1, 1},  // first finish
        {60.0f, NededMedal::Gold, true, 60.0f, 3, 1},    // better: new record, no more car level
        {60.0f, NededMedal::Gold, false, 60.0f, 3, 1},   // an equal time is no record
        {65.0f, NededMedal::Silver, false, 60.0f, 3, 1}, // slower
    };
    int n = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE("run " + std::to_string(++n));
        store.SetInt("GhostIDRecord7", -1);
        RaceFixture race(&store);
        race.Carrier(7, 8, 100);
        race.BuildRace();
        race.Finish(r.t);
        EXPECT_EQ(race.finish->Medal, int(r.medal));
        EXPECT_EQ(race.finish->NewRecord, r.newRecord);
        EXPECT_EQ(race.Record(7), r.record);
        EXPECT_EQ(store.GetInt("MedalLevel7"), r.medalLevel);
        EXPECT_EQ(store.GetInt("CarLvl2"), r.carLevel);
        EXPECT_EQ(store.GetInt("Level8"), 1);
        // The ghost of the record run remembers its car only when the record falls.
        EXPECT_EQ(store.GetInt("GhostIDRecord7"), r.newRecord ? 2 : -1);
        EXPECT_EQ(race.Text("BestTime00"), core::TimeText(r.record));
        EXPECT_EQ(race.Text("CurrentTime00"), core::TimeText(r.t));
        EXPECT_TRUE(race.finish->StopEverithing);
        EXPECT_TRUE(race.finish->Rewareded);
    }
}

// The clock advances in physics steps and writes its text once a frame: a
// finish inside a step sees a text one step old. The result shows the time
// that was graded and stored, so "Your time" of a new record is its best time.
TEST(RaceFinish, YourTimeIsTheGradedTimeWhenTheClockTextLags) {
    RaceFixture f;
    f.Carrier(5, 6, 10);
    f.BuildRace();
    f.clock->timer = 49.66f;
    f.clock->FinalTime = core::TimeText(49.64f);  // formatted a step earlier
    f.finish->EndScreenOperation();
    EXPECT_TRUE(f.finish->NewRecord);
    EXPECT_EQ(f.Text("CurrentTime00"), core::TimeText(49.66f));
    EXPECT_EQ(f.Text("CurrentTime00"), f.Text("BestTime00"));
    EXPECT_EQ(f.clock->FinalTime, core::TimeText(49.66f));
    f.Run(0.5f, 0.1f);  // the clock behind the result agrees with it
    EXPECT_EQ(f.clockLabel->text, core::TimeText(49.66f));
}

TEST(RaceFinish, GhostIsNotSavedWhileGhostRecordingIsOff) {
    RaceFixture f;
    f.Carrier(5, 6, 10);
    f.BuildRace();
    f.Finish(40.0f);
    EXPECT_TRUE(f.finish->NewRecord);
    EXPECT_FALSE(f.store.HasKey("GhostIDRecord5"));
}

TEST(RaceFinish, OpensTheNextLevelOnce) {
    struct Case {
        int openBefore;  // Level + next level at race start
    } cases[] = {{0}, {1}};
    for (const Case& c : cases) {
        RaceFixture f;
        f.store.SetInt("Level9", c.openBefore);
        f.Carrier(8, 9, 50);
        f.BuildRace();
        EXPECT_EQ(f.finish->NextLevel, c.openBefore == 1);
        EXPECT_EQ(f.finish->levelNum, 8);
        EXPECT_EQ(f.finish->NextOpenLevel, 9);
        f.Finish(90.0f);
        EXPECT_EQ(f.store.GetInt("Level9"), 1);
    }
}

TEST(RaceFinish, SecondCrossingChangesNothing) {
    RaceFixture f;
    f.store.SetInt("Coins", 0);
    f.BuildRace();
    f.Finish(66.0f);
    const int coins = f.store.GetInt("Coins");
    const int tracks = f.Count(1);
    f.Finish(40.0f);
    EXPECT_EQ(f.store.GetInt("Coins"), coins);
    EXPECT_EQ(f.Record(1), 66.0f);
    EXPECT_EQ(f.Count(1), tracks);
}

TEST(RaceFinish, ResultScreenReplacesTheRaceControls) {
    RaceFixture f;
    f.BuildRace();
    f.camera->StartMove = true;
    f.pedals->G(1.0f);
    EXPECT_EQ(f.pedals->EngineWork, 1);
    EXPECT_FALSE(f.controller->RaceIsOver());
    EXPECT_FALSE(f.Shown("EndScreen"));
    EXPECT_TRUE(f.Shown("TouchControlPanel"));
    f.Finish(55.0f);
    EXPECT_TRUE(f.controller->RaceIsOver());  // the car reads the finish flags
    EXPECT_FALSE(f.camera->StartMove);
    EXPECT_TRUE(f.camera->EndMove);
    EXPECT_EQ(f.pedals->EngineWork, 0);
    EXPECT_TRUE(f.Shown("EndScreen"));
    EXPECT_FALSE(f.Shown("TouchControlPanel"));
    EXPECT_FALSE(f.Shown("Pause"));
    // The new-record badge pops half a second later.
    EXPECT_FALSE(f.Shown("NewRecord"));
    f.Run(0.55f);
    EXPECT_TRUE(f.Shown("NewRecord"));
    EXPECT_FALSE(f.Shown("MissionComplite"));
}

TEST(RaceFinish, FinishedTracksAreReportedForTheWorldAndForAnyTrack) {
    // Every world has its own qualifier, the later four included.
    const std::pair<const char*, core::MissionCountType> worlds[] = {
        {"Forest", core::MissionCountType::Forest}, {"Cliff", core::MissionCountType::Cliff},
        {"Desert", core::MissionCountType::Desert}, {"Winter", core::MissionCountType::Winter},
        {"City", core::MissionCountType::City},     {"Cave", core::MissionCountType::Cave}};
    for (const auto& [name, qualifier] : worlds) {
        SCOPED_TRACE(name);
        RaceFixture f;
        f.Daily(core::MissionType::CompliteTrack, core::MissionType::CompliteTrack, core::MissionType::EarnMoney);
        f.daily->mct[1] = qualifier;
        f.daily->mct[2] = qualifier == core::MissionCountType::Port ? core::MissionCountType::Canyon
                                                                    : core::MissionCountType::Port;
        f.daily->level = name;
        f.BuildRace();
        f.Finish(60.0f);
        EXPECT_EQ(f.Count(1), 2);  // the world's slot counts the world report and the Any report
        EXPECT_EQ(f.Count(2), 1);  // another world's slot only the Any report
    }
}

TEST(RaceFinish, ARaceOfNoKnownWorldStillCountsAsATrack) {
    RaceFixture f;
    f.Daily(core::MissionType::CompliteTrack, core::MissionType::DestroyCar, core::MissionType::EarnMoney);
    f.daily->level = "";  // no plain level chosen on the map
    f.BuildRace();
    f.Finish(60.0f);
    EXPECT_EQ(f.Count(1), 1);
}

TEST(RaceFinish, DoubleRewardPaysOnce) {
    RaceFixture f;
    f.store.SetInt("CurrentCar", 0);
    f.store.SetInt("TopDecalBonus0", 5);
    f.store.SetInt("Coins", 10);
    f.Daily(core::MissionType::GetDoubleReward, core::MissionType::EarnMoney, core::MissionType::DestroyCar);
    f.Carrier(1, 2, 50);
    f.BuildRace();
    f.finish->DoubleReward();  // nothing paid yet: nothing to double
    EXPECT_EQ(f.store.GetInt("Coins"), 10);
    EXPECT_EQ(f.Count(1), 0);

    f.Finish(60.0f);
    EXPECT_EQ(f.store.GetInt("Coins"), 62);
    EXPECT_EQ(f.finish->WinE, 52.0f);
    EXPECT_EQ(f.store.GetFloat("WinE"), 52.0f);  // stored as a float, as saves hold it
    f.finish->DoubleReward();
    EXPECT_EQ(f.store.GetInt("Coins"), 114);
    EXPECT_EQ(f.Text("Reward00"), "104");
    EXPECT_EQ(f.finish->WinE, 0.0f);
    EXPECT_TRUE(f.store.HasKey("WinE"));
    EXPECT_EQ(f.store.GetFloat("WinE"), 0.0f);
    EXPECT_EQ(f.Count(1), 1);
    EXPECT_EQ(f.Count(2), 52 + 52);

    f.finish->DoubleReward();
    EXPECT_EQ(f.store.GetInt("Coins"), 114);
    EXPECT_EQ(f.Text("Reward00"), "104");
    EXPECT_EQ(f.Count(1), 1);
}

TEST(RaceFinish, LevelMissionJudgement) {
    struct Case {
        const char* name;
        bool missionLevel;
        float nTime;
        int alreadyDone;
        LevelMissionType type;
        float t;
        bool last;
        bool completed;
    } cases[] = {
        {"silver run completes WinBronze", true, 100, 0, LevelMissionType::WinBronze, 65, false, true},
        {"bronze run fails WinBronze", true, 100, 0, LevelMissionType::WinBronze, 75, false, false},
        {"a zero time limit is never completed", true, 0, 0, LevelMissionType::WinWood, 65, false, false},
        {"a completed mission stays completed", true, 100, 1, LevelMissionType::WinWood, 65, false, false},
        {"a map race has no mission", false, 100, 0, LevelMissionType::WinWood, 65, false, false},
        {"the boss's last mission", true, 100, 0, LevelMissionType::WinLessThan, 65, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture f;
        f.store.SetInt("Coins", 0);
        f.store.SetInt("Mission21", c.alreadyDone);
        f.Carrier(4, 5, 200);
        f.carrier->MissionLevel = c.missionLevel;
        f.carrier->BossNumber = 2;
        f.carrier->MissNum = 1;
        f.carrier->MissionType = c.type;
        f.carrier->nTime = c.nTime;
        f.carrier->LastMission = c.last;
        f.BuildRace();
        f.Finish(c.t);
        EXPECT_EQ(f.finish->MissionComplited, c.completed);
        EXPECT_EQ(f.store.GetInt("Mission21"), c.completed ? 1 : c.alreadyDone);
        EXPECT_EQ(f.finish->MissionPrize, c.completed ? 200 : 0);
        EXPECT_EQ(f.store.GetInt("Coins"), c.completed ? 400 : 200);
        EXPECT_EQ(f.Shown("Repeat"), !c.completed);
        EXPECT_TRUE(f.Shown("MainMenu")) << "the only way back to the garage";
        f.Run(1.1f);
        EXPECT_EQ(f.Shown("MissionComplite"), c.completed);
    }
}

TEST(RaceFinish, AWreckedCarThatSlidesOverTheLineIsNotPaid) {
    RaceFixture f;
    f.store.SetInt("Coins", 0);
    f.BuildRace();
    f.detector->DeadFunction();
    EXPECT_TRUE(f.finish->PlayerNotFinished);
    f.Finish(70.0f);
    EXPECT_FALSE(f.finish->Rewareded);
    EXPECT_EQ(f.store.GetInt("Coins"), 0);
    EXPECT_EQ(f.Record(1), 0.0f);
    EXPECT_FALSE(f.Shown("EndScreen"));
    EXPECT_TRUE(f.Shown("GameOver"));
}

// The double reward pays what the store holds for the last finish; an amount
// left over from an earlier race is not paid before this race has paid.
TEST(RaceFinish, DoubleRewardPaysTheStoredRewardOfThisFinish) {
    RaceFixture f;
    f.store.SetFloat("WinE", 500.0f);  // an earlier race's advert was never watched
    f.store.SetInt("Coins", 0);
    f.Carrier(1, 2, 40);
    f.BuildRace();
    f.finish->DoubleReward();
    EXPECT_EQ(f.store.GetInt("Coins"), 0);

    f.Finish(60.0f);
    EXPECT_EQ(f.store.GetFloat("WinE"), 40.0f);
    EXPECT_EQ(f.store.GetInt("Coins"), 40);
    f.finish->DoubleReward();
    EXPECT_EQ(f.store.GetInt("Coins"), 80);
}
