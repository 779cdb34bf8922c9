#include "tests/tutorial/TutorialFixture.h"

#include "core/Keys.h"
#include "platform/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "race/Checkpoint.h"
#include "tutorial/TutorialDead.h"
#include "tutorial/TutorialEnd.h"
#include "tutorial/TutorialUITips.h"
#include "vehicle/CameraFollow.h"

namespace tutorial_test {
namespace {

TEST_F(TutorialScene, HoldsWhatTheRunNeeds) {
    EXPECT_NE(world.FindObjectOfType<game::TutorialCar>(), nullptr) << "the car is placed when the scene loads";
    EXPECT_EQ(Car().GetComponent<game::TutorialCar>()->wc_colliders.size(), 2u);
    for (const char* name : {"StartTip", "TipAir", "TipFuel", "TipPit", "EndTip"}) {
        ASSERT_NE(world.FindIncludingInactive(name), nullptr) << name;
        EXPECT_FALSE(Active(name)) << name;
    }
    EXPECT_NE(world.Find("Camera")->GetComponent<game::CameraFollow>(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<game::TutorialUITips>().size(), 3u);
    EXPECT_FALSE(world.FindObjectsOfType<game::TutorialDead>().empty());
    auto stations = world.FindObjectsOfType<game::Checkpoint>();
    ASSERT_FALSE(stations.empty());
    for (auto* s : stations) EXPECT_TRUE(s->Tutorial);
    Frames(1);
    EXPECT_FALSE(Active("TimePill")) << "the race clock is hidden";
    EXPECT_FALSE(Active("RaceTime"));
}

TEST_F(TutorialScene, FirstTipFreezesTheGameAfterAQuarterSecond) {
    // A sound on the car, to see it silenced with the game.
    auto& engine = Car().AddComponent<eng::SoundSource>();
    Frames(1);
    EXPECT_FALSE(Active("StartTip"));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    Frames(1);
    EXPECT_TRUE(Active("StartTip")) << "0.25 s of game time";
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(engine.enabled());

    // Nothing moves until the tip is closed, whatever the player presses.
    Controller().Gass = 1.0f;
    const eng::Vec3 at = Car().transform().position();
    const double time = world.time().time;
    const long long steps = world.time().fixedStepCount;
    Frames(40);
    EXPECT_EQ(Car().transform().position(), at);
    EXPECT_EQ(world.time().time, time);
    EXPECT_EQ(world.time().fixedStepCount, steps);

    Run().ContinueGame();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(engine.enabled());
    Frames(8);
    EXPECT_GT(Car().transform().position().x, at.x + 0.5f) << "the held gas drives the car";
    EXPECT_TRUE(Run().started) << "the first tip shows once per run";
}

TEST_F(TutorialScene, FuelDrainsOnlyFromTheStartTrigger) {
    game::TutorialLevel& run = Run();
    CloseFirstTip();
    Frames(16);
    EXPECT_FALSE(run.startTimer);
    EXPECT_EQ(run.TimerCheck, run.TimeToCheck);
    run.PlayerEntered(Car());
    EXPECT_TRUE(run.startTimer);
    EXPECT_TRUE(world.Find("Camera")->GetComponent<game::CameraFollow>()->StartMove);
    Frames(8);
    EXPECT_FLOAT_EQ(run.TimerCheck, run.TimeToCheck - 1.0f);
    EXPECT_FLOAT_EQ(run.CheckpointGassSlider->fillAmount, run.TimerCheck / 30.0f);

    // A tutorial gas station fills the tank again.
    auto* station = world.FindObjectOfType<game::Checkpoint>();
    station->PlayerEntered(Car());
    EXPECT_EQ(run.TimerCheck, run.TimeToCheck);
}

TEST_F(TutorialScene, AnEmptyTankRestartsTheScene) {
    CloseFirstTip();
    game::TutorialLevel& first = Run();
    const auto firstId = first.gameObject().id();
    first.PlayerEntered(Car());
    first.TimerCheck = 0.1f;
    Frames(1);
    EXPECT_NE(Run().gameObject().id(), firstId) << "a new run";
    EXPECT_FALSE(Run().startTimer);
    EXPECT_EQ(Run().TimerCheck, Run().TimeToCheck);
}

TEST_F(TutorialScene, AKillZoneRestartsTheWholeTutorialFirstTipIncluded) {
    CloseFirstTip();
    Run().PlayerEntered(Car());
    Frames(4);
    const auto firstId = Run().gameObject().id();
    const eng::Vec3 spawn = world.Find("SpawnPoint")->transform().position();
    world.FindObjectOfType<game::TutorialDead>()->Entered();
    world.FindObjectOfType<game::TutorialDead>()->Entered();  // the car's other colliders
    Frames(1);
    ASSERT_NE(Run().gameObject().id(), firstId);
    EXPECT_EQ(world.activeSceneName(), "Tutorial");
    EXPECT_FALSE(Run().startTimer);
    EXPECT_NEAR(Car().transform().position().x, spawn.x, 0.01f) << "the car starts over";
    EXPECT_FALSE(Active("StartTip"));
    Frames(2);
    EXPECT_TRUE(Active("StartTip"));
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

TEST_F(TutorialScene, DrivingThroughTheGasStationFillsTheTank) {
    CloseFirstTip();
    game::TutorialLevel& run = Run();
    run.PlayerEntered(Car());
    auto* station = world.FindObjectOfType<game::Checkpoint>();
    const float x = station->transform().position().x;
    Controller().rb->SetPosition({x - 6.0f, station->transform().position().y + 1.0f, 0.0f});
    Controller().rb->SetVelocity({8.0f, 0.0f, 0.0f});
    run.TimerCheck = 5.0f;
    for (int i = 0; i < 16 && Car().transform().position().x < x + 3.0f; ++i) Frames(1);
    ASSERT_GT(Car().transform().position().x, x + 3.0f);
    EXPECT_TRUE(station->used());
    EXPECT_GT(run.TimerCheck, run.TimeToCheck - 2.0f) << "refilled on the way through";
}

TEST_F(TutorialScene, TheCarFallingIntoThePitRestartsTheRun) {
    CloseFirstTip();
    const auto firstId = Run().gameObject().id();
    auto* zone = world.FindObjectOfType<game::TutorialDead>();
    const eng::Vec3 pit = zone->transform().position();
    Controller().rb->SetPosition({pit.x, pit.y + 4.0f, 0.0f});
    Controller().rb->SetVelocity({});
    for (int i = 0; i < 24 && Run().gameObject().id() == firstId; ++i) Frames(1);
    EXPECT_NE(Run().gameObject().id(), firstId) << "the zone is where the car falls";
}

TEST_F(TutorialScene, EachTrackTipFreezesOnceAndOnlyForThePlayer) {
    CloseFirstTip();
    auto* tip = world.FindObjectOfType<game::TutorialUITips>();
    ASSERT_NE(tip, nullptr);
    eng::GameObject& rock = world.CreateObject("Rock");
    tip->PlayerEntered(rock);
    EXPECT_FALSE(tip->TipWindow->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);

    tip->PlayerEntered(Car());
    EXPECT_TRUE(tip->TipWindow->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    for (auto* volume : tip->gameObject().GetComponents<eng::Collider>()) EXPECT_FALSE(volume->enabled());

    // Its close button: hide the window and go on.
    std::string error;
    eng::GameObject* button = world.Find(tip->TipWindow->name + "Button");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(world.System<eng::UISystem>().Click(*button, error)) << error;
    Frames(1);
    EXPECT_FALSE(tip->TipWindow->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    tip->PlayerEntered(Car());
    EXPECT_FALSE(tip->TipWindow->activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(TutorialScene, FinishBrakesShowsTheEndAndRaisesCarZeroToLevelThree) {
    // Missing, lower and higher levels all end at 3.
    for (int before : {-1, 1, 7}) {
        SCOPED_TRACE(before);
        store.DeleteAll();
        if (before >= 0) store.SetInt(core::Key("CarLvl", 0), before);
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow("Tutorial", &error)) << error;
        CloseFirstTip();
        Run().PlayerEntered(Car());
        Controller().Gass = 1.0f;
        Frames(2);
        auto* finish = world.FindObjectOfType<game::TutorialEnd>();
        ASSERT_NE(finish, nullptr);
        finish->PlayerEntered(Car());
        EXPECT_EQ(store.GetInt("CarLvl0"), 3);
        EXPECT_EQ(Controller().BrakePower, 10000.0f);
        EXPECT_EQ(Controller().Gass, 0.0f);
        EXPECT_TRUE(Active("EndTip"));
        EXPECT_FALSE(Active("TouchControlPanel"));
        auto* camera = world.Find("Camera")->GetComponent<game::CameraFollow>();
        EXPECT_FALSE(camera->StartMove);
        EXPECT_TRUE(camera->EndMove);
        EXPECT_FALSE(Run().startTimer) << "the fuel stops with the run";
        const float fuel = Run().TimerCheck;
        Frames(8);
        EXPECT_EQ(Run().TimerCheck, fuel);
        EXPECT_EQ(world.time().timeScale, 1.0f) << "the end window does not stop the car braking";
    }
    world.FindObjectOfType<game::TutorialEnd>()->EndTutorial();
    EXPECT_EQ(world.pendingScene(), "MainMenu");
}

// Once the run starts the tutorial camera frames the car as the race camera
// does: the same driving offset, the whole car on screen, clear of the
// pedal and tilt buttons along the bottom.
TEST_F(TutorialScene, TheCameraFramesTheCarAsInARace) {
    auto* camera = world.Find("Camera")->GetComponent<game::CameraFollow>();
    eng::World race;
    std::vector<std::unique_ptr<eng::GameObject>> raceObjects;
    std::string error;
    ASSERT_TRUE(race.loader().BuildTemplate("levels/RaceCamera", raceObjects, error)) << error;
    const game::CameraFollow* framing = nullptr;
    for (auto& o : raceObjects)
        if (auto* c = o->GetComponent<game::CameraFollow>()) framing = c;
    ASSERT_NE(framing, nullptr);
    EXPECT_EQ(camera->xStart, framing->xStart);
    EXPECT_EQ(camera->yStart, framing->yStart);
    EXPECT_EQ(camera->zStart, framing->zStart);

    CloseFirstTip();
    Run().PlayerEntered(Car());
    Controller().Gass = 1.0f;
    Frames(24);  // 3 s: the glide has settled and the car is moving
    const eng::Vec2 screen{1280.0f, 720.0f};
    eng::CameraView view = camera->gameObject().GetComponent<eng::Camera>()->View(screen);
    const eng::Vec3 car = Car().transform().position();
    for (float along : {-1.8f, 1.8f}) {
        SCOPED_TRACE(along);
        eng::Vec3 p = view.WorldToScreen(car + eng::Vec3{along, 0.3f, 0.0f});
        EXPECT_GT(p.z, 0.0f);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, screen.x);
    }
    // Near the middle, above the row of buttons (pixel y grows downwards).
    const eng::Vec3 centre = view.WorldToScreen(car);
    EXPECT_GT(centre.x, screen.x * 0.25f);
    EXPECT_LT(centre.x, screen.x * 0.75f);
    EXPECT_GT(centre.y, screen.y * 0.25f);
    EXPECT_LT(centre.y, screen.y * 0.68f);
}

} // namespace
} // namespace tutorial_test
