/*
 * Checks that a pause holds everything timed in a race, that leaving or retrying hands over to the
 * loading overlay with time running again, and that the start lights let the car go after three
 * seconds. The tests call the components' methods directly and read back the clock, the time scale
 * and which panels show. Time moves in two ways: Steps advances the race by fiftieths of a second,
 * and Frames lets frames pass while the race is paused. A test that needs a running clock sets
 * StarTimer before stepping.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "race/EndScreenButtons.h"
#include "race/StartLightCountDown.h"
#include "shell/LoadingScreen.h"

using racetest::RaceFixture;

TEST(Pause, FreezesTheClockTheFuelAndTimedSequences) {
    RaceFixture f;
    f.BuildRace();
    f.clock->StarTimer = true;
    f.Steps(50);
    // Kept from before the pause so that the held values can be compared exactly; a single tick
    // during the 600 frames would show.
    const float time = f.clock->timer, fuel = f.clock->TimerCheck;
    f.pause->Paused();
    EXPECT_TRUE(f.pause->PauseOn);
    EXPECT_EQ(f.world.time().timeScale, 0.0f);
    EXPECT_TRUE(f.Shown("PauseMenu"));
    EXPECT_FALSE(f.Shown("InputEasy"));
    EXPECT_FALSE(f.Shown("Pause"));
    f.Frames(600);
    EXPECT_EQ(f.clock->timer, time);
    EXPECT_EQ(f.clock->TimerCheck, fuel);

    f.pause->UnPaused();
    EXPECT_FALSE(f.pause->PauseOn);
    EXPECT_EQ(f.world.time().timeScale, 1.0f);
    EXPECT_FALSE(f.Shown("PauseMenu"));
    EXPECT_TRUE(f.Shown("InputEasy"));
    EXPECT_TRUE(f.Shown("Pause"));
    f.Steps(50);
    // Fifty steps make one second: the clock has gained 1 and the fuel has lost 1, with no jump
    // for the time spent paused. The small tolerance covers the rounding of fifty additions.
    EXPECT_NEAR(f.clock->timer, time + 1.0f, 1e-4f);
    EXPECT_NEAR(f.clock->TimerCheck, fuel - 1.0f, 1e-4f);
}

TEST(Pause, FreezesTheFuelGrace) {
    RaceFixture f;
    f.BuildRace();
    // A quarter second of fuel against half a second of steps: the tank is empty at 0.25 and
    // another 0.25 of the grace has gone when the pause begins.
    f.clock->TimerCheck = 0.25f;
    f.clock->StarTimer = true;
    f.Steps(25);
    ASSERT_TRUE(f.clock->empty);
    f.pause->Paused();
    f.Frames(600);
    EXPECT_FALSE(f.Shown("TimeOver"));
    f.pause->UnPaused();
    // Two more seconds bring the grace used to 2.25, still not enough to end the race. The 75
    // steps after that bring it to 3.75, which is past the end.
    f.Steps(100);
    EXPECT_FALSE(f.Shown("TimeOver")) << "the grace goes on where it stood";
    f.Steps(75);
    EXPECT_TRUE(f.Shown("TimeOver"));
}

TEST(Pause, ExitAsksFirstAndCancelHides) {
    RaceFixture f;
    f.BuildRace();
    f.pause->Paused();
    f.pause->MainMenu();
    EXPECT_TRUE(f.Shown("ConfurmeExit"));
    f.pause->ExitCanseled();
    EXPECT_FALSE(f.Shown("ConfurmeExit"));
}

TEST(Pause, RetryAndExitGoThroughTheLoadingOverlay) {
    // The lambdas capture nothing, so each converts to a plain function pointer and one loop can
    // press all four buttons.
    struct Case {
        const char* name;
        void (*press)(RaceFixture&);
        bool replay;
        const char* scene;
        bool flushed;
    } cases[] = {
        {"pause menu retry", [](RaceFixture& f) { f.pause->Replay(); }, true, "3", false},
        {"pause menu exit", [](RaceFixture& f) { f.pause->ExitConfurmed(); }, false, "MainMenu", false},
        {"end screen retry", [](RaceFixture& f) { f.world.FindObjectOfType<game::EndScreenButtons>()->Replay(); }, true,
         "3", true},
        {"end screen main menu",
         [](RaceFixture& f) { f.world.FindObjectOfType<game::EndScreenButtons>()->MainMenu(); }, false, "MainMenu",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture f;
        f.world.SetBuildList({"Boot", "MainMenu", "Tutorial", "Forest1"});
        auto& overlay = f.Object("LoadingScreen").AddComponent<game::LoadingScreen>();
        f.BuildRace();
        f.Object("EndButtons").AddComponent<game::EndScreenButtons>();
        // Time is stopped as a pause leaves it. Each way out has to set it to 1 again, or the next
        // scene would start frozen.
        f.world.time().timeScale = 0.0f;
        c.press(f);
        EXPECT_EQ(overlay.Replay, c.replay);
        // A retry names the level by the index of the active scene, written as text, while an exit
        // gives the scene's name.
        if (c.replay)
            EXPECT_EQ(overlay.LevelName, std::to_string(f.world.activeSceneIndex()));
        else
            EXPECT_EQ(overlay.LevelName, c.scene);
        EXPECT_EQ(f.world.time().timeScale, 1.0f);
        EXPECT_FALSE(f.pause->PauseOn);
    }
}

TEST(Pause, RetryButtonsShowInAMapRace) {
    RaceFixture f;
    f.BuildRace();
    // Reads each button's own switch, so it does not matter that the panels holding them are
    // hidden.
    EXPECT_TRUE(f.pause->ReplayButton->activeSelf());
    EXPECT_TRUE(f.pause->ReplayButtonMain->activeSelf());
    EXPECT_FALSE(f.pause->inCup);
}

TEST(Pause, LeavingAMapRacePaysNothing) {
    RaceFixture f;
    // Neither zero nor a round reward, so both a payment and a reset of the balance would show.
    f.store.SetInt("Coins", 7);
    f.BuildRace();
    f.clock->StarTimer = true;
    f.Run(1.0f);
    f.pause->Paused();
    f.pause->ExitConfurmed();
    EXPECT_EQ(f.store.GetInt("Coins"), 7);
    EXPECT_EQ(f.Record(1), 0.0f);
}

TEST(StartLights, ChangeEachSecondAndReleaseTheCarAtThree) {
    // A stored SFX of 0 means sound is on, and 1 means it is off. The lights keep the same timing
    // in both cases; only the number of sounds differs.
    struct Case {
        int sfx;
        int sounds;
    } cases[] = {{0, 4}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("SFX " + std::to_string(c.sfx));
        RaceFixture f;
        f.store.SetInt("SFX", c.sfx);
        f.car = &f.Object("Car");
        f.car->tag = "Player";
        auto& car = f.car->AddComponent<game::m2DCarControll>();
        car.StartCount = true;  // as the race scene's start sets it
        auto& lights = f.Object("StartLights").AddComponent<game::StartLightCountDown>();
        std::vector<eng::UIImage*> lamps;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject& lamp = f.Object("Lamp" + std::to_string(i));
            lamps.push_back(&lamp.AddComponent<eng::UIImage>());
            lamps.back()->color = eng::Color(20, 20, 20);
            lights.StartLight.push_back(&lamp);
        }
        lights.StartCount();
        EXPECT_EQ(lamps[0]->color, eng::Color(20, 20, 20));
        EXPECT_EQ(lights.audioOn, c.sfx == 0);
        const eng::Color expected[] = {lights.ColorsLight[0], lights.ColorsLight[1], lights.ColorsLight[2]};
        // The expected colours moved on by one place: during the first second the lamps still have
        // their starting grey, during the second the first colour, and so on.
        const eng::Color before[] = {eng::Color(20, 20, 20), expected[0], expected[1]};
        for (int second = 1; second <= 3; ++second) {
            // Stops one step short of the full second, 0.98 s in, to prove that nothing changes
            // early; the single step below then has to change it.
            f.Steps(49);
            EXPECT_FALSE(lights.CarReleased);
            EXPECT_TRUE(car.StartCount);
            EXPECT_EQ(lamps[0]->color, before[second - 1]);
            f.Steps(1);
            // The lamps do not light one after another: all three take the same new colour
            // together.
            for (eng::UIImage* lamp : lamps) EXPECT_EQ(lamp->color, expected[second - 1]) << "at " << second << " s";
        }
        EXPECT_TRUE(lights.CarReleased);
        EXPECT_FALSE(car.StartCount);
        EXPECT_EQ(lights.SoundsPlayed, c.sounds);
    }
}

// The lights sit on the control panel that the pause menu hides: a pause in
// the middle of the countdown holds it, and resuming goes on from there.
TEST(StartLights, APauseDuringTheCountdownHoldsItAndResumingReleasesTheCar) {
    struct Case {
        const char* name;
        // At fifty steps a second these are 0.2 s, 1.5 s and 2.98 s into a countdown of 3 s.
        int stepsBeforePause;
    } cases[] = {
        {"before the first lamp", 10},
        {"between the lamps", 75},
        {"on the step before the release", 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceFixture f;
        f.BuildRace();
        f.controller->StartCount = true;  // as the race scene's start sets it
        // Placed under the panel that pausing switches off, so the countdown has to survive its
        // own object being inactive.
        auto& lights = f.Object("StartLights", f.world.Find("InputEasy")).AddComponent<game::StartLightCountDown>();
        f.world.Frame(0.0f);
        lights.StartCount();
        f.Steps(c.stepsBeforePause);
        f.pause->Paused();
        ASSERT_FALSE(lights.gameObject().activeInHierarchy());
        f.Frames(600);
        EXPECT_TRUE(f.controller->StartCount) << "held while paused";
        f.pause->UnPaused();
        ASSERT_TRUE(lights.gameObject().activeInHierarchy());
        // Three seconds of running time in all: the pause does not count.
        f.Steps(150 - c.stepsBeforePause - 1);
        // Now at step 149 of 150 in each case: 10 + 139, 75 + 74 or 149 + 0. The car must still be
        // held here and released by the next step.
        EXPECT_TRUE(f.controller->StartCount);
        EXPECT_FALSE(lights.CarReleased);
        f.Steps(1);
        EXPECT_TRUE(lights.CarReleased);
        EXPECT_FALSE(f.controller->StartCount);
    }
}
