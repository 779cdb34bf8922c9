// The race screens template: every object the race-flow components look up by
// name is there, the bindings reach their operations, and the buttons work the
// way a player would press them.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "race/EndScreenButtons.h"
#include "race/RewardCountUp.h"
#include "race/StartLightCountDown.h"

using racetest::RaceFixture;

namespace {
// A race played through its screens: the template is real and the car has a control component, so
// a press on a button can be followed through to the car.
struct ScreensFixture : RaceFixture {
    eng::GameObject* ui = nullptr;
    eng::UISystem& uiSystem = world.System<eng::UISystem>();

    ScreensFixture() {
        Carrier(1, 2, 120);
        Daily(core::MissionType::CompliteTrack, core::MissionType::DestroyCar, core::MissionType::EarnMoney);
        ui = world.Instantiate("race/RaceUI", {}, {});
        Object("EndOfGame").AddComponent<game::EndOfGame>();
        car = &Object("Car");
        car->tag = "Player";
        controller = &car->AddComponent<game::m2DCarControll>();
        controller->TouchControl = true;  // driven by the on-screen controls
        detector = &Object("Cabin", car).AddComponent<game::DeadTriggerCar>();
        // Runs the components' start with no time passing. The template, the finish object and the
        // car must all be there by then, since the components look each other up.
        world.Frame(0.0f);
        finish = world.FindObjectOfType<game::EndOfGame>();
        clock = world.FindObjectOfType<game::NiceTimer>();
        pause = world.FindObjectOfType<game::Pause>();
    }
    // Presses a button as a player could, so a hidden one fails: Find returns only active objects.
    // A failed ASSERT leaves this function but not the test that called it.
    void Click(const char* name) {
        eng::GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        std::string error;
        ASSERT_TRUE(uiSystem.Click(*o, error)) << name << ": " << error;
        // One frame for the effects of the click to take hold. It works in a paused race too, as
        // the pause menu test relies on.
        Frames(1);
    }
};
} // namespace

TEST(RaceScreens, TemplateHoldsEveryNamedObject) {
    ScreensFixture f;
    ASSERT_NE(f.ui, nullptr);
    for (const char* name :
         {"InputEasy", "TouchControlPanel", "Pause", "RaceTime", "FuelFill", "StartLights", "Gas", "Brake",
          "TiltBack", "TiltForward", "EndScreen", "CupScreen", "CurrentTime00", "BestTime00", "NewRecord", "Reward00",
          "MissionComplite", "Repeat", "MainMenu", "MainMenuCup", "NextCupLevel", "CupStuff", "ExitCupConfirme",
          "CupPrizeText", "CupReward00", "NumPosition", "PauseMenu", "GameOver", "TimeOver", "ConfurmeExit",
          "ConfurmeReplay"})
        EXPECT_NE(f.world.FindIncludingInactive(name), nullptr) << name;
    ASSERT_NE(f.clock, nullptr);
    ASSERT_NE(f.pause, nullptr);
    // Existing by name is not enough: these compare pointers to prove that the components hold the
    // template's own objects.
    EXPECT_EQ(f.finish->NT, f.clock);
    EXPECT_EQ(f.finish->EndScreen, f.world.FindIncludingInactive("EndScreen"));
    EXPECT_EQ(f.finish->TouchControl[1], f.world.FindIncludingInactive("Pause"));
    EXPECT_EQ(f.pause->GameUI, f.world.FindIncludingInactive("InputEasy"));
    // At the start only the race controls show.
    EXPECT_TRUE(f.Shown("TouchControlPanel"));
    for (const char* hidden : {"EndScreen", "CupScreen", "PauseMenu", "GameOver", "TimeOver", "ConfurmeExit"})
        EXPECT_FALSE(f.Shown(hidden)) << hidden;
    // A map race: the retry buttons the pause component manages are the
    // template's, ready to show with their panels.
    ASSERT_EQ(f.pause->ReplayButton, f.world.FindIncludingInactive("PauseRetry"));
    ASSERT_EQ(f.pause->ReplayButtonMain, f.world.FindIncludingInactive("GameOverRetry"));
    // The panels around these buttons are hidden at this point, so only the buttons' own switches
    // are read.
    EXPECT_TRUE(f.pause->ReplayButton->activeSelf());
    EXPECT_TRUE(f.pause->ReplayButtonMain->activeSelf());
}

TEST(RaceScreens, PauseMenuByItsButtons) {
    ScreensFixture f;
    f.clock->StarTimer = true;
    f.Run(0.5f);
    f.Click("Pause");
    EXPECT_TRUE(f.pause->PauseOn);
    EXPECT_TRUE(f.Shown("PauseMenu"));
    EXPECT_TRUE(f.Shown("PauseRetry"));
    EXPECT_FALSE(f.Shown("InputEasy"));
    // Leaving takes two answers. The question comes up over the pause menu, and saying no hides
    // only the question, so the resume button can still be clicked afterwards.
    f.Click("PauseExit");
    EXPECT_TRUE(f.Shown("ConfurmeExit"));
    f.Click("ConfurmeExitNo");
    EXPECT_FALSE(f.Shown("ConfurmeExit"));
    f.Click("PauseResume");
    EXPECT_FALSE(f.pause->PauseOn);
    EXPECT_TRUE(f.Shown("InputEasy"));
    EXPECT_EQ(f.world.time().timeScale, 1.0f);
}

TEST(RaceScreens, FinishShowsTheResultAndCountsTheReward) {
    ScreensFixture f;
    f.Finish(61.25f);
    EXPECT_TRUE(f.Shown("EndScreen"));
    EXPECT_FALSE(f.Shown("TouchControlPanel"));
    // Minutes, seconds and milliseconds: 61.25 s is 1 minute, 1 second and 250 thousandths. With
    // no earlier result, the same time is also the best.
    EXPECT_EQ(f.Text("CurrentTime00"), "01:01:250");
    EXPECT_EQ(f.Text("BestTime00"), "01:01:250");
    // Far enough for the count to have begun and too early for it to have ended, so the text
    // cannot show the full 120 yet.
    f.Frames(2);
    auto* counter = f.world.Find("Reward00")->GetComponent<game::RewardCountUp>();
    EXPECT_TRUE(counter->counting());
    EXPECT_NE(f.Text("Reward00"), "120");
    f.Run(1.0f);
    EXPECT_FALSE(counter->counting());
    EXPECT_EQ(f.Text("Reward00"), "120");
    EXPECT_TRUE(f.Shown("NewRecord"));
    // Doubling starts from a finished count and needs its own second to count up to 2 * 120 = 240.
    f.finish->DoubleReward();
    f.Run(1.0f);
    EXPECT_EQ(f.Text("Reward00"), "240");
}

// The result screen wears the medal of this run, picture and name, in each grade.
TEST(RaceScreens, ResultShowsTheMedalOfTheRun) {
    struct Case {
        const char* grade;
        float time;  // between the fixture's thresholds
    } cases[] = {{"Bronze", 75.0f}, {"Silver", 65.0f}, {"Gold", 55.0f}, {"Platina", 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        ScreensFixture f;
        // Each limit is the slowest time for its grade, and a lower time is better: 75 misses 70
        // and stays Bronze, 65 beats 70 but not 60, 55 beats 60 but not 50, and 45 beats them all.
        // They are set before the finish, which judges the run by them.
        f.finish->Silver = 70.0f;
        f.finish->Gold = 60.0f;
        f.finish->Platina = 50.0f;
        EXPECT_FALSE(f.Shown("MedalPicture"));
        f.Finish(c.time);
        f.Frames(1);
        ASSERT_TRUE(f.Shown("MedalPicture"));
        EXPECT_EQ(f.world.Find("MedalPicture")->GetComponent<eng::UIImage>()->sprite,
                  std::string("art/medals/") + c.grade);
        // Checks the phrase key, such as MedalGold, and not the words on the screen, so the result
        // does not depend on the language.
        EXPECT_EQ(f.world.Find("MedalName")->GetComponent<eng::LocalizedText>()->phrase,
                  std::string("Medal") + c.grade);
    }
}

TEST(RaceScreens, GameOverPanelByACrash) {
    ScreensFixture f;
    // TimeOver is left as it was, so this counts as a crash and brings up the game over panel,
    // with the race controls and the pause button gone.
    f.detector->DeadFunction();
    f.Frames(1);
    EXPECT_TRUE(f.Shown("GameOver"));
    EXPECT_FALSE(f.Shown("InputEasy"));
    EXPECT_FALSE(f.Shown("Pause"));
    EXPECT_TRUE(f.Shown("GameOverRetry"));
}

TEST(RewardCountUp, ReadsGroupedAmounts) {
    // Commas between groups of digits and a leading minus are accepted. Empty text, a decimal
    // point and words are refused, so a label that holds no whole amount is not taken for one.
    struct Case {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {{"0", true, 0}, {"1,234", true, 1234}, {"-52", true, -52}, {"", false, 0}, {"1.5", false, 0},
                 {"Reward", false, 0}};
    for (const Case& c : cases) {
        // No accepted row expects -1, so a call that reports success without writing its result is
        // caught.
        long long v = -1;
        EXPECT_EQ(game::RewardCountUp::ParseAmount(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(RaceScreens, PedalsAndTiltDriveTheCarAndStopOnAnEmptyTank) {
    ScreensFixture f;
    // Gas and brake share one axis and the two tilts share another, with opposite signs. Each
    // button must move its own axis and leave the other at 0.
    struct Case {
        const char* button;
        float gass, tilt;
    } cases[] = {{"Gas", 1.0f, 0.0f}, {"Brake", -1.0f, 0.0f}, {"TiltBack", 0.0f, 1.0f}, {"TiltForward", 0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string error;
        eng::GameObject* button = f.world.Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(f.uiSystem.Press(*button, error)) << error;
        f.Frames(1);
        EXPECT_EQ(f.controller->Gass, c.gass);
        EXPECT_EQ(f.controller->Tilt, c.tilt);
        // All rows use the same race, so each button has to be let go, and both axes seen back at
        // 0, before the next is pressed.
        ASSERT_TRUE(f.uiSystem.Release(*button, error)) << error;
        f.Frames(1);
        EXPECT_EQ(f.controller->Gass, 0.0f);
        EXPECT_EQ(f.controller->Tilt, 0.0f);
    }
    // The tank runs dry while the gas is held: the pedal lets go at once.
    std::string error;
    eng::GameObject* gas = f.world.Find("Gas");
    ASSERT_TRUE(f.uiSystem.Press(*gas, error)) << error;
    f.Frames(1);
    f.clock->StarTimer = true;
    // A tenth of a second of fuel runs out within the quarter second that follows, while the pedal
    // is still held.
    f.clock->TimerCheck = 0.1f;
    f.Run(0.25f);
    EXPECT_TRUE(f.clock->empty);
    EXPECT_EQ(f.controller->Gass, 0.0f);
    // Letting go and pressing again rules out that only the held press was cancelled: with an
    // empty tank a new press gives no gas either.
    ASSERT_TRUE(f.uiSystem.Release(*gas, error)) << error;
    ASSERT_TRUE(f.uiSystem.Press(*gas, error)) << error;
    f.Frames(1);
    EXPECT_EQ(f.controller->Gass, 0.0f);
}
