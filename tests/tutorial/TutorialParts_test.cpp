// The tutorial's components in small worlds built in code.
#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelSim.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "tutorial/TutorialCar.h"
#include "tutorial/TutorialHideTimer.h"
#include "tutorial/TutorialLevel.h"
#include "tutorial/TutorialMenu.h"
#include "tutorial/TutorialTouch.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/DrivingAxes.h"

namespace tutorial_test {
namespace {

constexpr float kStep = eng::Time::fixedDeltaTime;

class TutorialParts : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        game::DrivingAxes::SetReader(nullptr);
    }
    void TearDown() override {
        game::DrivingAxes::SetReader(nullptr);
        core::SaveStore::SetCurrent(nullptr);
    }
    void Frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    void FlatGround() {
        auto& o = world.CreateObject("Ground");
        o.tag = "Road";
        auto& e = o.AddComponent<eng::EdgeCollider>();
        e.points = {{-50.0f, 0.0f}, {3000.0f, 0.0f}};
        e.material.dynamicFriction = 0.5f;
    }
    game::TutorialCar& SpawnCar(float height = 1.0f) {
        eng::GameObject* o = world.Instantiate("cars/TutorialCar", {0.0f, height, 0.0f}, {0.0f, 90.0f, 0.0f});
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<game::TutorialCar>();
    }

    core::SaveStore store;
    eng::World world;
};

TEST_F(TutorialParts, CarTakesTheRaceTableOfItsCarAtTheStoredLevels) {
    FlatGround();
    for (int level : {0, 4, 10}) {
        SCOPED_TRACE(level);
        store.SetInt("EngineU0", level);
        store.SetInt("SuspentionU0", level);
        store.SetInt("WheelsU0", level);
        store.SetInt("AccelU0", level);
        game::TutorialCar& car = SpawnCar();
        Frames(1);
        ASSERT_NE(car.CU, nullptr);
        const game::Upgrades& r = *car.CU->Record(0, false);
        EXPECT_EQ(car.TopSpeed, game::Upgrades::Tuned(r.TopSpeedMIN, r.TopSpeedMAX, level));
        EXPECT_EQ(car.Spring, game::Upgrades::Tuned(r.SpringMIN, r.SpringMAX, level));
        EXPECT_EQ(car.Damper, game::Upgrades::Tuned(r.DamperMIN, r.DamperMAX, level));
        EXPECT_EQ(car.Stiffnes, game::Upgrades::Tuned(r.StiffnessMIN, r.StiffnessMAX, level));
        EXPECT_EQ(car.MaxTorque, game::Upgrades::Tuned(r.TorqueMIN, r.TorqueMAX, level));
        ASSERT_EQ(car.wc_colliders.size(), 2u);
        for (eng::WheelSim* w : car.wc_colliders) {
            EXPECT_TRUE(w->isActiveAndEnabled());
            EXPECT_EQ(w->springMaxForce, car.Spring);
            EXPECT_EQ(w->damperBumpForce, car.Damper);
            EXPECT_EQ(w->forwardFrictionCoefficient, car.Stiffnes);
        }
        world.Destroy(car.gameObject());
        Frames(1);
    }
}

TEST_F(TutorialParts, CarDrivesOnGasBrakesAndHonoursTheHoldAndLimits) {
    FlatGround();
    game::TutorialCar& car = SpawnCar();
    Frames(60);
    for (auto* w : car.wc_colliders) EXPECT_TRUE(w->isGrounded()) << "it settles on its wheels";

    car.StartCount = true;
    car.Gass = 1.0f;
    Frames(30);
    for (auto* w : car.wc_colliders) EXPECT_EQ(w->motorTorque, 0.0f) << "held: torques are left alone";
    car.StartCount = false;
    Frames(120);
    EXPECT_GT(car.rb->velocity().x, 5.0f);
    for (auto* w : car.wc_colliders) EXPECT_EQ(w->motorTorque, car.MaxTorque);
    EXPECT_NEAR(car.speed, car.rb->velocity().Length() * 3.6f, 0.5f);

    // Above the wheel speed limit the motor gives nothing.
    car.MaxRPM = 1.0f;
    Frames(1);
    for (auto* w : car.wc_colliders) EXPECT_EQ(w->motorTorque, 0.0f);
    car.MaxRPM = 100000.0f;

    // The top speed caps the body's speed before every physics step (the
    // step's rules run here without the step, so the cap can be read exactly).
    car.TopSpeed = 10.0f;
    car.FixedUpdate();
    EXPECT_LE(car.rb->velocity().Length() * 3.6f, 10.0f + 1e-3f);
    car.TopSpeed = 95.0f;

    // The finish brake stops it.
    car.Gass = 0.0f;
    car.BrakePower = 10000.0f;
    Frames(400);
    EXPECT_LT(car.rb->velocity().Length(), 0.3f);
    for (auto* w : car.wc_colliders) EXPECT_EQ(w->brakeTorque, 10000.0f);
    EXPECT_NEAR(car.transform().position().z, 0.0f, 1e-4f) << "kept in the drawing plane";
}

TEST_F(TutorialParts, TiltTurnsTheCarOnlyInTheAir) {
    auto spin = [&](float tilt, float height, bool& grounded) {
        eng::World w;
        auto& ground = w.CreateObject("Ground");
        ground.AddComponent<eng::EdgeCollider>().points = {{-100.0f, 0.0f}, {100.0f, 0.0f}};
        auto& car = *w.Instantiate("cars/TutorialCar", {0.0f, height, 0.0f}, {0.0f, 90.0f, 0.0f})
                         ->GetComponent<game::TutorialCar>();
        for (int i = 0; i < 80; ++i) {
            if (i == 70) car.Tilt = tilt;
            w.Frame(kStep);
        }
        grounded = car.AnyWheelOnGround();
        return car.rb->angularVelocity();
    };
    bool grounded = false;
    const float still = spin(0.0f, 1.0f, grounded);
    ASSERT_TRUE(grounded);
    EXPECT_EQ(spin(1.0f, 1.0f, grounded), still);
    const float falling = spin(0.0f, 200.0f, grounded);
    ASSERT_FALSE(grounded);
    EXPECT_GT(spin(1.0f, 200.0f, grounded), falling + 0.1f);
    EXPECT_LT(spin(-1.0f, 200.0f, grounded), falling - 0.1f);
}

TEST_F(TutorialParts, PedalsWriteTheCarTheEngineStateAndThePictures) {
    FlatGround();
    game::TutorialCar& car = SpawnCar();
    auto& panel = world.CreateObject("Controls");
    auto& gas = panel.AddComponent<eng::UIImage>();
    auto& back = world.CreateObject("Back").AddComponent<eng::UIImage>();
    auto& touch = panel.AddComponent<game::TutorialTouch>();
    touch.GassButton = &gas;
    touch.BrakeButton = &back;
    touch.GassButtonPressed = "down";
    touch.GassButtonNotPressed = "up";
    Frames(1);
    ASSERT_EQ(touch.TC, &car) << "finds the car tagged Player";

    struct Case {
        const char* what;
        void (game::TutorialTouch::*op)(float);
        float value;
        float gass;
        int engine;
        const char* gasPicture;
        const char* backPicture;
    };
    const Case cases[] = {
        {"gas down", &game::TutorialTouch::G, 1.0f, 1.0f, 1, "down", ""},
        {"gas up", &game::TutorialTouch::G, 0.0f, 0.0f, 0, "up", ""},
        {"back down", &game::TutorialTouch::B, -1.0f, -1.0f, 2, "up", "down"},
        {"back up", &game::TutorialTouch::B, 0.0f, 0.0f, 0, "up", "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (touch.*c.op)(c.value);
        EXPECT_EQ(car.Gass, c.gass);
        EXPECT_EQ(touch.EngineWork, c.engine);
        EXPECT_EQ(gas.sprite, c.gasPicture);
        EXPECT_EQ(back.sprite, c.backPicture);
    }
    touch.Tilting(-1.0f);
    EXPECT_EQ(car.Tilt, -1.0f);
    touch.Back(1);
    EXPECT_EQ(car.Tilt, -1.0f) << "Back does nothing";
    touch.Tilting(0.0f);

    // The keyboard presses the same pedals, and only when a key changes, so
    // an idle keyboard does not undo a held on-screen button.
    static float vertical = 0.0f, horizontal = 0.0f;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? vertical : horizontal; });
    touch.G(1.0f);
    Frames(3);
    EXPECT_EQ(car.Gass, 1.0f);
    vertical = -1.0f;
    horizontal = 1.0f;
    Frames(1);
    EXPECT_EQ(car.Gass, -1.0f);
    EXPECT_EQ(touch.EngineWork, 2);
    EXPECT_EQ(car.Tilt, -1.0f);
    vertical = 0.0f;
    horizontal = 0.0f;
    Frames(1);
    EXPECT_EQ(car.Gass, 0.0f);
    EXPECT_EQ(touch.EngineWork, 0);
    EXPECT_EQ(car.Tilt, 0.0f);
}

// The tutorial's buttons fade on a desktop until touched, as the race's do.
TEST_F(TutorialParts, ControlsStayFaintUntilAPointerPressesOne) {
    auto& gas = world.CreateObject("Gas");
    auto& touch = world.CreateObject("Controls").AddComponent<game::TutorialTouch>();
    touch.PedalObjects = {&gas};
    Frames(1);
    auto alpha = [&] { return gas.GetComponent<eng::CanvasGroup>()->alpha; };
    EXPECT_FLOAT_EQ(alpha(), touch.HiddenAlpha);
    auto& input = world.System<eng::Input>();
    input.SetLastDevice(eng::InputDevice::Pointer);
    touch.G(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    touch.G(0.0f);
    static float vertical = 0.0f;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? vertical : 0.0f; });
    input.SetLastDevice(eng::InputDevice::Keyboard);
    vertical = 1.0f;
    Frames(1);
    vertical = 0.0f;
    EXPECT_FLOAT_EQ(alpha(), touch.HiddenAlpha) << "the keys drive: faint again";
    game::DrivingAxes::SetReader(nullptr);
}

TEST_F(TutorialParts, GaugeCountsAThirtySecondTankAsFull) {
    struct Case {
        float tank, fill;
    };
    for (const Case& c : {Case{30.0f, 1.0f}, Case{15.0f, 0.5f}, Case{45.0f, 1.0f}, Case{6.0f, 0.2f}}) {
        SCOPED_TRACE(c.tank);
        eng::World w;
        auto& gauge = w.CreateObject("Gauge").AddComponent<eng::UIImage>();
        auto& start = w.CreateObject("Start");
        start.SetActive(false);  // fields first, as the scene loader sets them
        auto& run = start.AddComponent<game::TutorialLevel>();
        run.TimeToCheck = c.tank;
        run.CheckpointGassSlider = &gauge;
        start.SetActive(true);
        EXPECT_EQ(run.TimerCheck, c.tank);
        w.Frame(0.1f);
        EXPECT_FLOAT_EQ(gauge.fillAmount, c.fill);
        run.Refill();
        EXPECT_EQ(run.TimerCheck, c.tank);
    }
}

TEST_F(TutorialParts, ClockDisplayIsHidden) {
    auto& bg = world.CreateObject("BG");
    auto& timer = world.CreateObject("Timer");
    auto& hide = world.CreateObject("Hide").AddComponent<game::TutorialHideTimer>();
    hide.BG = &bg;
    hide.Timer = &timer;
    Frames(1);
    EXPECT_FALSE(bg.activeSelf());
    EXPECT_FALSE(timer.activeSelf());
}

TEST_F(TutorialParts, UpgradeHintOnceClosedNeverOpensAgain) {
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        eng::World garage;
        auto& screen = garage.CreateObject("TutorialScreen");
        auto& menu = garage.CreateObject("TutorialMenu").AddComponent<game::TutorialMenu>();
        menu.tutorialScreen = &screen;
        garage.Frame(kStep);
        EXPECT_FALSE(screen.activeSelf()) << "hidden when the garage starts";
        menu.OpenTutorialScreen();
        EXPECT_EQ(screen.activeSelf(), visit == 0);
        if (visit == 0) {
            menu.CloseTutorialForever();
            EXPECT_FALSE(screen.activeSelf());
            EXPECT_EQ(store.GetInt("tutorialUpgrade"), 1);
        }
    }
}

} // namespace
} // namespace tutorial_test
