/*
 * Covers the race clock, the fuel it burns, the stations that refill it and a separate stopwatch.
 * The clock and the fuel move in physics steps once StarTimer is set, while the label is refreshed
 * each frame. An empty tank sets flags on the clock and the pedals and starts a countdown, which a
 * station or the finish can call off. The tests set the clock's fields directly to reach a
 * situation quickly and then let the world run.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/render/MeshRenderer.h"
#include "race/Checkpoint.h"
#include "race/Timer.h"

using racetest::RaceFixture;

TEST(RaceClock, StaysIdleUntilTheStartLineAndShowsMinutesSecondsMilliseconds) {
    RaceFixture f;
    f.BuildRace();
    f.Frames(30);
    EXPECT_EQ(f.clock->timer, 0.0f);
    EXPECT_EQ(f.clockLabel->text, "00:00:000");  // as placed in the scene
    f.clock->StarTimer = true;
    // 61.25 has an exact binary form, so it splits into 1 min, 1 s and 250 ms with no rounding
    // doubt.
    f.clock->timer = 61.25f;
    f.world.Frame(0.0f);  // the label follows every frame
    EXPECT_EQ(f.clock->timer, 61.25f);
    EXPECT_EQ(f.clock->Min, 1);
    EXPECT_EQ(f.clock->Sec, 1);
    EXPECT_EQ(f.clock->MiliSec, 250);
    EXPECT_EQ(f.clockLabel->text, "01:01:250");
    // The time itself advances by the physics steps, whatever the frames are.
    f.Frames(3, 0.01f);
    f.Frames(1, 0.05f);
    // The four frames add up to 0.08 s, which is four physics steps of 0.02 s. Counting frames
    // would also give four, but adding up one step per long frame would not, as the last frame
    // alone holds more than two.
    EXPECT_NEAR(f.clock->timer, 61.25f + 4.0f * eng::Time::fixedDeltaTime, 1e-4f);
}

TEST(RaceClock, StopsAtTheFinish) {
    RaceFixture f;
    f.BuildRace();
    f.clock->StarTimer = true;
    f.Run(2.0f, 0.25f);
    f.finish->EndScreenOperation();
    // Taken right after the finish, so two more seconds of frames must leave it untouched to the
    // last bit.
    const float atFinish = f.clock->timer;
    f.Run(2.0f, 0.25f);
    EXPECT_EQ(f.clock->timer, atFinish);
}

TEST(RaceClock, FuelGaugeShowsThirtySecondsFull) {
    RaceFixture f;
    f.BuildRace();
    f.clock->TimeToCheck = 30.0f;
    f.clock->TimerCheck = 30.0f;
    f.clock->StarTimer = true;
    // Half of the 30 s tank is burnt, so the gauge stands at 15 / 30.
    f.Steps(750);  // 15 s
    EXPECT_NEAR(f.gauge->fillAmount, 0.5f, 1e-4f);
}

// Fuel runs out: the pedals are cut at once and the race ends 3 s later unless
// a station is reached in between.
TEST(RaceClock, EmptyTankGivesThreeSecondsOfGrace) {
    struct Case {
        const char* name;
        float stationAt;  // seconds after the tank ran dry; < 0: none
        bool timeOver;
    } cases[] = {
        {"no station", -1.0f, true},
        {"a station 2 s away", 2.0f, false},
        {"a station just inside the grace", 2.8f, false},
        {"a station too late", 3.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture f;
        f.BuildRace();
        auto& station = f.Object("Station").AddComponent<game::Checkpoint>();
        f.Frames(1);
        f.clock->TimeToCheck = 1.0f;
        f.clock->TimerCheck = 1.0f;
        f.clock->StarTimer = true;
        f.Run(1.0f, 0.05f);
        // One more frame makes sure the one-second tank is past empty, even if the summed steps
        // fell just short.
        f.Frames(1, 0.05f);
        ASSERT_TRUE(f.clock->empty);
        EXPECT_TRUE(f.pedals->empty);  // the pedals are cut at once
        if (c.stationAt >= 0.0f) {
            // The extra frame above has already used 0.05 s of the grace time, so it is taken off
            // here.
            f.Run(c.stationAt - 0.05f, 0.05f);
            // A station fills the tank up to TimeToCheck. Left at 1 s, the new tank would run dry
            // again during the four seconds that follow.
            f.clock->TimeToCheck = 30.0f;
            station.PlayerEntered(*f.car);
            // This holds for the late station too: refuelling clears both flags even after the
            // race has ended, but the checks below show that it does not bring the race back.
            EXPECT_FALSE(f.clock->empty);
            EXPECT_FALSE(f.pedals->empty);
        }
        f.Run(4.0f, 0.05f);
        EXPECT_EQ(f.detector->TimeOver, c.timeOver);
        EXPECT_EQ(f.detector->Dead, c.timeOver);
        EXPECT_EQ(f.Shown("TimeOver"), c.timeOver);
        // Running out of fuel has its own window and must not open the one for a wreck.
        EXPECT_FALSE(f.Shown("GameOver"));
        EXPECT_EQ(f.finish->PlayerNotFinished, c.timeOver);
        if (c.stationAt < 0.0f) {
            EXPECT_TRUE(f.clock->empty);
        }
    }
}

TEST(RaceClock, CoastingOverTheFinishOnAnEmptyTankStillFinishes) {
    RaceFixture f;
    f.BuildRace();
    f.clock->TimerCheck = 0.5f;
    f.clock->StarTimer = true;
    f.Run(1.0f, 0.05f);
    ASSERT_TRUE(f.clock->empty);
    // The tank has been dry for about half a second here. The finish has to call off the pending
    // end, or it would strike during the next four seconds and turn a finished race into a lost
    // one.
    f.finish->EndScreenOperation();
    f.Run(4.0f, 0.05f);
    EXPECT_FALSE(f.detector->Dead);
    EXPECT_FALSE(f.finish->PlayerNotFinished);
    EXPECT_FALSE(f.Shown("TimeOver"));
    EXPECT_TRUE(f.Shown("EndScreen"));
}

TEST(Checkpoint, RefillsOncePerRace) {
    RaceFixture f;
    // Chosen before the scene is built, so that slot 1 counts refuelling instead of the default
    // mission.
    f.Daily(core::MissionType::RefuelGass, core::MissionType::DestroyCar, core::MissionType::EarnMoney);
    f.BuildRace();
    auto& station = f.Object("Station").AddComponent<game::Checkpoint>();
    f.Frames(1);
    f.clock->TimeToCheck = 20.0f;
    f.clock->TimerCheck = 4.0f;
    station.PlayerEntered(*f.rock);  // only the player car refuels
    EXPECT_EQ(f.clock->TimerCheck, 4.0f);
    station.PlayerEntered(*f.car);
    EXPECT_EQ(f.clock->TimerCheck, 20.0f);
    EXPECT_TRUE(station.used());
    EXPECT_EQ(f.Count(1), 1);
    // Lowered by hand so that a second refill would be visible.
    f.clock->TimerCheck = 3.0f;
    station.PlayerEntered(*f.car);  // reversing through it again
    EXPECT_EQ(f.clock->TimerCheck, 3.0f);
    EXPECT_EQ(f.Count(1), 1);
}

TEST(Stopwatch, ShowsTwoDecimalsWithGrouping) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.00"},     {1.5f, "1.50"},         {12.345f, "12.35"},  // 12.3450002...
        {0.125f, "0.13"},   {2.675f, "2.67"},       {99.999f, "100.00"}, // 2.67499995...
        {1234.5f, "1,234.50"}, {-3.25f, "-3.25"}, {-0.001f, "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::Timer::TwoDecimals(c.value), c.text) << c.value;
}

// Quarter-second frames add up exactly in binary, which is why the times are compared without a
// tolerance.
TEST(Stopwatch, CountsWhileStarted) {
    RaceFixture f;
    auto& label = f.Object("Label").AddComponent<eng::Text>();
    auto& watch = f.Object("Watch").AddComponent<game::Timer>();
    watch.timer = &label;
    f.Run(1.0f, 0.25f);
    EXPECT_EQ(watch.CurTime, 0.0f);
    watch.StartTimer();
    f.Run(1.5f, 0.25f);
    EXPECT_EQ(watch.CurTime, 1.5f);
    EXPECT_EQ(label.text, "t1.50");
}

TEST(Checkpoint, StationShowsFullThenEmpty) {
    RaceFixture f;
    f.BuildRace();
    eng::GameObject& stationObject = f.Object("Station");
    eng::GameObject& pump = f.Object("Pump", &stationObject);
    auto& look = pump.AddComponent<eng::MeshRenderer>();
    auto& station = stationObject.AddComponent<game::Checkpoint>();
    station.GassStation = &pump;
    station.GassFull.colors = {{"_Color", eng::Color(40, 200, 90)}};
    station.GassEmpty.colors = {{"_Color", eng::Color(120, 120, 120)}};
    // The station takes on its full look when it starts, so both looks must be set before this
    // frame.
    f.Frames(1);
    EXPECT_EQ(look.material.GetColor("_Color"), eng::Color(40, 200, 90));
    station.PlayerEntered(*f.car);
    EXPECT_EQ(look.material.GetColor("_Color"), eng::Color(120, 120, 120));
}
