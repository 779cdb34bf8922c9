#include "tests/vehicle/VehicleFixture.h"

#include "vehicle/LongLevelFinishFlags.h"
#include "vehicle/TouchButton.h"

namespace vehicle_test {
namespace {

// The tuned values of a car at one set of levels, with the table's record.
TEST_F(VehicleTest, TuningTakesMinMidpointAndMaxOfTheRanges) {
    FlatGround();
    const game::Upgrades& r = Table().Cars[2];
    struct Case {
        int level;
        float torque, top, spring, damper, stiffness;
    };
    auto mid = [](float a, float b) { return a + (b - a) / 2.0f; };
    const Case cases[] = {
        {0, r.TorqueMIN, r.TopSpeedMIN, r.SpringMIN, r.DamperMIN, r.StiffnessMIN},
        {5, mid(r.TorqueMIN, r.TorqueMAX), mid(r.TopSpeedMIN, r.TopSpeedMAX), mid(r.SpringMIN, r.SpringMAX),
         mid(r.DamperMIN, r.DamperMAX), mid(r.StiffnessMIN, r.StiffnessMAX)},
        {10, r.TorqueMAX, r.TopSpeedMAX, r.SpringMAX, r.DamperMAX, r.StiffnessMAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetLevels(2, c.level, c.level, c.level, c.level);
        auto& car = Spawn(2);
        Frames(1);
        EXPECT_FLOAT_EQ(car.MaxTorque, c.torque);
        EXPECT_FLOAT_EQ(car.TopSpeed, c.top);
        EXPECT_FLOAT_EQ(car.Spring, c.spring);
        EXPECT_FLOAT_EQ(car.Damper, c.damper);
        EXPECT_FLOAT_EQ(car.Stiffnes, c.stiffness);
        for (auto* w : car.WheelColliders) {
            EXPECT_TRUE(w->isActiveAndEnabled());
            EXPECT_EQ(w->suspensionSpring.spring, car.Spring);
            EXPECT_EQ(w->suspensionSpring.damper, car.Damper);
            EXPECT_EQ(w->suspensionSpring.targetPosition, car.TargetPosition);
            EXPECT_EQ(w->forwardFriction.stiffness, car.Stiffnes);
            EXPECT_EQ(w->forwardFriction.extremumSlip, car.ExtremumSlip);
            EXPECT_EQ(w->forwardFriction.asymptoteValue, car.AsymptoteValue);
        }
        world.Destroy(car.gameObject());
        Frames(1);
    }
}

TEST_F(VehicleTest, TuningEvaluatesInTheGivenOrderInFloats) {
    // (0.7 - 0.1) / 10 x 3 + 0.1 and 0.1 + (0.7 - 0.1) x 3 / 10 differ in the
    // last bit in 32-bit floats; the rule is the first.
    FlatGround();
    auto& table = Table();
    for (auto* list : {&table.Cars, &table.Cars_wcu}) {
        game::Upgrades& r = (*list)[0];
        r.StiffnessMIN = 0.1f;
        r.StiffnessMAX = 0.7f;
    }
    volatile float range = 0.7f - 0.1f;
    volatile float step = range / 10.0f;
    volatile float raised = step * 3.0f;
    const float expected = raised + 0.1f;
    volatile float times = range * 3.0f;
    volatile float other = 0.1f + times / 10.0f;
    ASSERT_NE(expected, float(other)) << "the case must tell the orders apart";
    SetLevels(0, 0, 0, 0, 3);
    auto& car = Spawn(0);
    Frames(1);
    EXPECT_EQ(car.Stiffnes, expected);
    EXPECT_EQ(game::Upgrades::Tuned(0.1f, 0.7f, 3), expected);
}

TEST_F(VehicleTest, WheelSimulationTakesSuspensionAndGripFromItsOwnTable) {
    FlatGround();
    SetLevels(1, 10, 10, 10, 10);
    auto& car = Spawn(1, {0.0f, 1.5f, 0.0f}, true);
    Frames(1);
    const game::Upgrades& cars = Table().Cars[1];
    const game::Upgrades& wcu = Table().Cars_wcu[1];
    ASSERT_NE(cars.SpringMAX, wcu.SpringMAX);
    EXPECT_EQ(car.Spring, wcu.SpringMAX);
    EXPECT_EQ(car.Damper, wcu.DamperMAX);
    EXPECT_EQ(car.Stiffnes, wcu.StiffnessMAX);
    EXPECT_EQ(car.MaxTorque, cars.TorqueMAX);
    EXPECT_EQ(car.TopSpeed, cars.TopSpeedMAX);
    for (auto* w : car.WheelColliders) EXPECT_FALSE(w->isActiveAndEnabled());
    for (auto* s : car.wc_colliders) {
        EXPECT_TRUE(s->isActiveAndEnabled());
        EXPECT_EQ(s->springMaxForce, car.Spring);
        EXPECT_EQ(s->damperBumpForce, car.Damper);
        EXPECT_EQ(s->forwardFrictionCoefficient, car.Stiffnes);
    }
    // It settles on the simulated wheels and drives on them.
    Frames(100);
    for (auto* s : car.wc_colliders) EXPECT_TRUE(s->isGrounded());
    car.Gass = 1.0f;
    Frames(100);
    EXPECT_GT(car.rb->velocity().x, 5.0f);
    EXPECT_GT(car.wc_colliders[0]->rpm(), 50.0f);
}

TEST_F(VehicleTest, NoTorqueUntilTheCountdownReleasesTheCar) {
    FlatGround();
    auto& car = Spawn(0);
    car.StartCount = true;
    car.Gass = 1.0f;
    Frames(90);
    for (auto* w : car.WheelColliders) {
        EXPECT_EQ(w->motorTorque, 0.0f);
        EXPECT_EQ(w->brakeTorque, 0.0f);
    }
    EXPECT_NEAR(car.rb->velocity().x, 0.0f, 0.05f);
    // The release: the stored throttle acts from the next physics step.
    car.StartCount = false;
    StillFrame();
    for (auto* w : car.WheelColliders) EXPECT_EQ(w->motorTorque, 0.0f) << "a frame alone applies nothing";
    CarRules(car);
    for (auto* w : car.WheelColliders) EXPECT_EQ(w->motorTorque, car.MaxTorque);
    Frames(50);
    EXPECT_GT(car.rb->velocity().x, 2.0f);
}

TEST_F(VehicleTest, WheelSpeedAtTheLimitCutsTheTorque) {
    // The limit is compared with the rpm that wheel 0 really has: run the car,
    // then put MaxRPM exactly on it (no torque) and just above it (full torque).
    FlatGround();
    auto& car = Spawn(5);
    car.Gass = 1.0f;
    Frames(120);
    float rpm = car.WheelColliders[0]->rpm();
    ASSERT_GT(rpm, 100.0f);
    struct Case {
        const char* name;
        float maxRpm;
        float torque;
    };
    const Case cases[] = {
        {"exactly at the limit", rpm, 0.0f},
        {"one below the limit (999 of 1000)", rpm + 1.0f, car.MaxTorque},
        {"far above", 10.0f * rpm, car.MaxTorque},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car.MaxRPM = c.maxRpm;
        CarRules(car);
        ASSERT_EQ(car.WheelColliders[0]->rpm(), rpm) << "the wheel did not move";
        EXPECT_EQ(car.TORGGG, rpm);
        for (auto* w : car.WheelColliders) EXPECT_EQ(w->motorTorque, c.torque);
    }
}

// Runs car 0 in a fresh world and returns its angular velocity after `steps`,
// with the tilt input applied from step `tiltFrom` on.
float TiltRun(float tilt, float dropHeight, int steps, int tiltFrom, bool* grounded = nullptr) {
    eng::World world;
    auto& ground = world.CreateObject("Ground");
    ground.AddComponent<eng::EdgeCollider>().points = {{-100.0f, 0.0f}, {100.0f, 0.0f}};
    world.Instantiate("CarUpgrades", {}, {});
    auto* o = world.Instantiate("cars/Car0", {0.0f, dropHeight, 0.0f}, {0.0f, 90.0f, 0.0f});
    auto& car = *o->GetComponent<game::m2DCarControll>();
    car.TouchControl = true;
    for (int i = 0; i < steps; ++i) {
        if (i == tiltFrom) car.Tilt = tilt;
        world.Frame(eng::Time::fixedDeltaTime);
    }
    if (grounded) *grounded = car.WheelColliders[0]->isGrounded() || car.WheelColliders[1]->isGrounded();
    return car.rb->angularVelocity();
}

TEST(VehicleTilt, TiltActsOnlyWithBothWheelsInTheAir) {
    core::Prefs().DeleteAll();
    // On the ground: the same run with and without tilt, to the last bit.
    bool grounded = false;
    float still = TiltRun(0.0f, 1.5f, 150, 100, &grounded);
    ASSERT_TRUE(grounded);
    EXPECT_EQ(TiltRun(1.0f, 1.5f, 150, 100), still);
    EXPECT_EQ(TiltRun(-1.0f, 1.5f, 150, 100), still);
    // High in the air: the body turns the way the input asks, at the rate the
    // torque gives (Tilt x TiltPower x 25000 x 0.02 s on the car's inertia).
    float none = TiltRun(0.0f, 60.0f, 10, 5, &grounded);
    ASSERT_FALSE(grounded);
    float up = TiltRun(1.0f, 60.0f, 10, 5);
    float down = TiltRun(-1.0f, 60.0f, 10, 5);
    EXPECT_GT(up, none + 0.1f);
    EXPECT_LT(down, none - 0.1f);
    EXPECT_NEAR(up - none, none - down, 1e-3f);
}

TEST_F(VehicleTest, TiltWithOneWheelOnTheGroundDoesNothing) {
    // A ledge: the car drives over the end of the ground until only its back
    // wheel touches, then the same step is taken with and without tilt.
    auto run = [](float tilt, bool& oneWheel) {
        eng::World world;
        auto& ground = world.CreateObject("Ground");
        ground.AddComponent<eng::EdgeCollider>().points = {{-100.0f, 0.0f}, {10.0f, 0.0f}};
        world.Instantiate("CarUpgrades", {}, {});
        auto& car = *world.Instantiate("cars/Car0", {0.0f, 1.5f, 0.0f}, {0.0f, 90.0f, 0.0f})
                         ->GetComponent<game::m2DCarControll>();
        car.TouchControl = true;
        car.Gass = 0.4f;
        for (int i = 0; i < 2000; ++i) {
            world.Frame(eng::Time::fixedDeltaTime);
            if (!car.WheelColliders[0]->isGrounded() && car.WheelColliders[1]->isGrounded()) break;
        }
        oneWheel = !car.WheelColliders[0]->isGrounded() && car.WheelColliders[1]->isGrounded();
        car.Tilt = tilt;
        world.Frame(eng::Time::fixedDeltaTime);
        return car.rb->angularVelocity();
    };
    bool oneWheel = false;
    float without = run(0.0f, oneWheel);
    ASSERT_TRUE(oneWheel);
    EXPECT_EQ(run(1.0f, oneWheel), without);
    EXPECT_EQ(run(-1.0f, oneWheel), without);
}

TEST_F(VehicleTest, TopSpeedIsACapThatAnEqualSpeedDoesNotTouch) {
    FlatGround();
    auto& car = Spawn(0);
    Frames(60);
    car.TopSpeed = 36.0f; // 10 m/s, exactly representable both ways
    struct Case {
        const char* name;
        eng::Vec3 velocity;
        eng::Vec3 after;
    };
    const Case cases[] = {
        {"equal", {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},
        {"below", {6.0f, -8.0f * 0.5f, 0.0f}, {6.0f, -4.0f, 0.0f}},
        {"above, along its own direction", {12.0f, -16.0f, 0.0f}, {6.0f, -8.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car.rb->SetVelocity(c.velocity);
        CarRules(car);
        EXPECT_NEAR(car.rb->velocity().x, c.after.x, 1e-5f);
        EXPECT_NEAR(car.rb->velocity().y, c.after.y, 1e-5f);
    }
    car.rb->SetVelocity({10.0f, 0.0f, 0.0f});
    CarRules(car);
    EXPECT_EQ(car.speed, car.TopSpeed);
    EXPECT_EQ(car.rb->velocity().x, 10.0f) << "not clamped";
}

TEST_F(VehicleTest, AfterTheFinishTheCarStopsUnderTheBrakeWhateverThePedal) {
    FlatGround();
    auto& finish = Finish();
    SetLevels(5, 10, 10, 10, 10);
    auto& car = Spawn(5);
    car.TouchControl = false; // the keyboard holds full gas
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? 1.0f : 0.0f; });
    Frames(200);
    ASSERT_GT(Kmh(car), 60.0f);
    EXPECT_FALSE(car.RaceIsOver());
    finish.StopEverithing = true;
    Frames(1);
    EXPECT_TRUE(car.RaceIsOver());
    EXPECT_EQ(car.BrakePower, 10000.0f);
    Frames(400);
    EXPECT_LT(Kmh(car), 0.5f);
    for (auto* w : car.WheelColliders) {
        EXPECT_EQ(w->motorTorque, 0.0f);
        EXPECT_EQ(w->brakeTorque, 10000.0f);
    }
    EXPECT_EQ(car.Gass, 0.0f) << "the keyboard's full gas never reaches the wheels";
}

TEST_F(VehicleTest, AWreckStopsTheCarAndNoFinishMeansNeverOver) {
    FlatGround();
    {
        auto& car = Spawn(0);
        car.Gass = 1.0f;
        Frames(100);
        EXPECT_FALSE(car.RaceIsOver()) << "without a finish object the race is never over";
        EXPECT_EQ(car.BrakePower, 0.0f);
        world.Destroy(car.gameObject());
        Frames(1);
    }
    auto& finish = Finish();
    auto& car = Spawn(0, {30.0f, 1.5f, 0.0f});
    car.Gass = 1.0f;
    Frames(100);
    finish.PlayerNotFinished = true;
    Frames(300);
    EXPECT_TRUE(car.RaceIsOver());
    EXPECT_LT(Kmh(car), 0.5f);
}

// The long-level run controller as the car sees it.
class LongLevelStub : public eng::Component, public game::LongLevelFinishFlags {
public:
    bool ended = false;
    bool RunEnded() const override { return ended; }
};

TEST_F(VehicleTest, OnALongLevelTheRunEndDecides) {
    FlatGround();
    auto& finish = Finish();
    finish.StopEverithing = true; // ignored on a long level
    auto& run = world.CreateObject("EndLevelLoong").AddComponent<LongLevelStub>();
    auto& car = Spawn(0);
    Frames(2);
    EXPECT_TRUE(car.LoongLevel);
    EXPECT_EQ(car.ELL.get(), &run.gameObject());
    EXPECT_FALSE(car.RaceIsOver());
    run.ended = true;
    EXPECT_TRUE(car.RaceIsOver());
}

TEST_F(VehicleTest, KeyboardAxesDriveUnlessTouchControl) {
    FlatGround();
    auto& car = Spawn(0);
    car.TouchControl = false;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? 0.5f : 1.0f; });
    CarRules(car);
    EXPECT_EQ(car.Gass, 0.5f);
    EXPECT_EQ(car.Tilt, -1.0f);
    car.TouchControl = true;
    car.Gass = 0.25f;
    CarRules(car);
    EXPECT_EQ(car.Gass, 0.25f);
}

// On a desktop (TouchControl false) the keyboard and the on-screen controls
// both drive: a held key wins, an idle keyboard leaves the buttons in charge.
TEST_F(VehicleTest, KeyboardAndOnScreenControlsBothDrive) {
    FlatGround();
    auto& car = Spawn(0);
    car.TouchControl = false;
    static float keyGass = 0.0f, keyTilt = 0.0f;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? keyGass : -keyTilt; });
    struct Case {
        const char* name;
        float keyGass, keyTilt, buttonGass, buttonTilt;
        float gass, tilt;
    };
    const Case cases[] = {
        {"buttons alone", 0.0f, 0.0f, 1.0f, -1.0f, 1.0f, -1.0f},
        {"brake button alone", 0.0f, 0.0f, -1.0f, 0.0f, -1.0f, 0.0f},
        {"keys alone", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"a held key wins over a button", -1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 1.0f},
        {"nothing held", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyGass = c.keyGass;
        keyTilt = c.keyTilt;
        car.ButtonGass = c.buttonGass;
        car.ButtonTilt = c.buttonTilt;
        CarRules(car);
        EXPECT_EQ(car.Gass, c.gass);
        EXPECT_EQ(car.Tilt, c.tilt);
    }
}

TEST_F(VehicleTest, TheCarIsHeldInTheDrawingPlaneAndItsWheelsFollowThePose) {
    FlatGround();
    auto& car = Spawn(0);
    car.transform().localPosition = {0.0f, 1.5f, 3.0f};
    Frames(2);
    EXPECT_EQ(car.transform().position().z, 0.0f);
    car.Gass = 1.0f;
    Frames(60);
    for (size_t i = 0; i < 2; ++i) {
        eng::Vec3 p;
        eng::Quat q;
        car.WheelColliders[i]->GetWorldPose(p, q);
        eng::GameObject* mesh = car.WheelMesh[i].get();
        ASSERT_NE(mesh, nullptr);
        // Put there before the last step, so one step behind.
        float step = car.rb->velocity().Length() * eng::Time::fixedDeltaTime;
        EXPECT_LT(eng::Distance(mesh->transform().position(), p), step + 0.05f);
    }
    // The wheel objects themselves are the meshes and now spin: the mounts
    // they were created at still carry the suspension.
    EXPECT_TRUE(car.WheelColliders[0]->isGrounded());
    EXPECT_TRUE(car.WheelColliders[1]->isGrounded());
}

} // namespace
} // namespace vehicle_test

namespace vehicle_test {
namespace {

// With the checkpoint fuel out, no input source gives throttle: not the
// keyboard, not the on-screen pedal a desktop player holds, not a direct
// write of the throttle (the touch path and the autopilot). Refuelled, the
// same source drives again.
TEST_F(VehicleTest, AnEmptyTankCutsEveryInputSource) {
    struct Case {
        const char* name;
        bool touchControl;
        float keyboard;
        void (*hold)(game::m2DCarControll&, game::TouchButton&);
    };
    static float keyboard = 0.0f;
    game::DrivingAxes::SetReader([](std::string_view axis) { return axis == "Vertical" ? keyboard : 0.0f; });
    const Case cases[] = {
        {"keyboard", false, 1.0f, [](game::m2DCarControll&, game::TouchButton&) {}},
        {"on-screen pedal on a desktop", false, 0.0f,
         [](game::m2DCarControll&, game::TouchButton& tb) { tb.G(1.0f); }},
        {"direct throttle", true, 0.0f, [](game::m2DCarControll& car, game::TouchButton&) { car.Gass = 1.0f; }},
    };
    FlatGround();
    auto& tb = world.CreateObject("InputEasy").AddComponent<game::TouchButton>();
    float spawnX = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& car = Spawn(0, {spawnX, 1.5f, 0.0f});
        spawnX += 200.0f;
        car.TouchControl = c.touchControl;
        keyboard = 0.0f;
        tb.m2D = nullptr;
        tb.empty = false;
        Frames(60);  // settles; the pedal receiver finds the car
        ASSERT_EQ(tb.m2D, &car);
        keyboard = c.keyboard;
        c.hold(car, tb);
        tb.empty = true;  // the race clock's fuel ran out (set directly, as the stations clear it)
        const float x = car.rb->position().x;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            if (c.touchControl) car.Gass = 1.0f;  // the source keeps writing
            for (auto* w : car.WheelColliders) ASSERT_EQ(w->motorTorque, 0.0f) << "step " << i;
        }
        EXPECT_NEAR(car.rb->position().x, x, 0.05f);
        tb.empty = false;  // a station refilled the tank
        c.hold(car, tb);
        Frames(60);
        EXPECT_GT(car.rb->position().x, x + 1.0f);
        world.Destroy(car.gameObject());
        Frames(1);
    }
}

} // namespace
} // namespace vehicle_test
