#include <cmath>
#include <string>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(WheelFrictionCurveTest, CurveAndGripLimit) {
    eng::WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, curve, limit;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 2.0f},   // standing: the contact holds up to the peak
        {0.2f, 1.5f, 2.0f},   // rising part of the curve
        {0.4f, 2.0f, 2.0f},   // the extremum
        {-0.4f, 2.0f, 2.0f},  // either direction
        {0.6f, 1.5f, 1.5f},   // half way down
        {0.8f, 1.0f, 1.0f},   // the asymptote
        {5.0f, 1.0f, 1.0f},   // spinning
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slip);
        EXPECT_NEAR(c.Evaluate(k.slip), k.curve, 1e-5f);
        EXPECT_NEAR(c.GripLimit(k.slip), k.limit, 1e-5f);
    }
}

TEST_F(PhysicsTest, CarSitsOnItsSpringsAndRollsForward) {
    FlatGround();
    Car car = MakeCar({0.0f, 1.2f, 0.0f}, 1000.0f);
    Steps(150);
    EXPECT_TRUE(car.front->isGrounded());
    EXPECT_TRUE(car.back->isGrounded());
    EXPECT_NEAR(car.front->rpm(), 0.0f, 1.0f);
    // Each spring carries its share of the car: sag = m g / (2 k) below the rest point.
    eng::WheelHit hit;
    ASSERT_TRUE(car.back->GetGroundHit(hit));
    EXPECT_EQ(&hit.collider->gameObject(), world.Find("Ground"));
    EXPECT_FLOAT_EQ(hit.dynamicFriction, 0.5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 2.0f, 300.0f);
    eng::Vec3 pos;
    eng::Quat rot;
    car.back->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.01f) << "the wheel stands on the ground";
    float bodyY = car.root->transform().position().y;
    float sag = (bodyY - 0.3f - 0.35f * 0.75f) - pos.y; // rest point minus wheel centre
    EXPECT_NEAR(-sag, 1000.0f * 9.81f / 2.0f / 40000.0f, 0.02f);

    car.front->motorTorque = car.back->motorTorque = 600.0f;
    Steps(100);
    EXPECT_GT(car.body->velocity().x, 3.0f);
    EXPECT_GT(car.front->rpm(), 50.0f);
    // The visual pose has turned with the wheel about world z.
    eng::Vec3 p2;
    eng::Quat r2;
    car.front->GetWorldPose(p2, r2);
    EXPECT_GT(eng::Angle(r2, car.root->transform().rotation()), 1.0f);
    EXPECT_NEAR(p2.z, car.root->transform().position().z, 1e-4f);
}

TEST_F(PhysicsTest, BrakeHoldsAndMotorTorqueFollowsTheCarsFacing) {
    FlatGround();
    Car car = MakeCar({0.0f, 1.2f, 0.0f}, 1000.0f, -90.0f); // facing -x
    car.front->motorTorque = car.back->motorTorque = 600.0f;
    Steps(100);
    EXPECT_LT(car.body->velocity().x, -3.0f) << "a mirrored car drives its own way";
    EXPECT_GT(car.front->rpm(), 50.0f);
    car.front->motorTorque = car.back->motorTorque = 0.0f;
    car.front->brakeTorque = car.back->brakeTorque = 10000.0f;
    Steps(200);
    EXPECT_NEAR(car.body->velocity().x, 0.0f, 0.05f);
    EXPECT_NEAR(car.front->rpm(), 0.0f, 0.5f);
}

// Acceleration over the first second from rest with both wheels driven.
float LaunchSpeed(float torque, float stiffness) {
    eng::World world;
    auto& ground = world.CreateObject("Ground");
    auto& e = ground.AddComponent<eng::EdgeCollider>();
    e.points = {{-100.0f, 0.0f}, {400.0f, 0.0f}};
    e.material.dynamicFriction = 0.5f;
    auto& root = world.CreateObject("Car");
    root.transform().localPosition = {0.0f, 1.2f, 0.0f};
    root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& rb = root.AddComponent<eng::Rigidbody>();
    rb.mass = 1000.0f;
    root.AddComponent<eng::BoxCollider>().size = {3.0f, 0.8f};
    std::vector<eng::WheelCollider*> wheels;
    for (float along : {1.2f, -1.2f}) {
        auto& w = world.CreateObject("W", &root.transform());
        w.transform().localPosition = {0.0f, -0.3f, along};
        auto& wc = w.AddComponent<eng::WheelCollider>();
        wc.radius = 0.35f;
        wc.mass = 30.0f;
        wc.suspensionDistance = 0.35f;
        wc.suspensionSpring = {40000.0f, 3000.0f, 0.25f};
        wc.forwardFriction.stiffness = stiffness;
        wheels.push_back(&wc);
    }
    for (int i = 0; i < 100; ++i) world.Frame(eng::Time::fixedDeltaTime);
    for (auto* w : wheels) w->motorTorque = torque;
    for (int i = 0; i < 50; ++i) world.Frame(eng::Time::fixedDeltaTime);
    return rb.velocity().x;
}

TEST(WheelGripTest, GripFollowsStiffnessAndFallsOffWithWheelspin) {
    // Load per wheel ~5.2 kN; with ground friction 0.5 and stiffness 1 the peak
    // grip is ~2.6 kN a wheel, about 900 N*m of torque at r = 0.35.
    float gentle = LaunchSpeed(600.0f, 1.0f);     // well below the peak
    float nearPeak = LaunchSpeed(950.0f, 1.0f);   // just below it
    float spinning = LaunchSpeed(1500.0f, 1.0f);  // above: the tyres spin up
    float spinningHard = LaunchSpeed(3000.0f, 1.0f);
    float grippy = LaunchSpeed(3000.0f, 2.0f);    // the same torque on twice the stiffness
    // Without spin the car takes all the torque: 2 x 600 / 0.35 N on ~1090 kg
    // (wheels and their spin included) for 1 s.
    EXPECT_NEAR(gentle, 2.0f * 600.0f / 0.35f / 1090.0f, 0.2f);
    EXPECT_GT(nearPeak, gentle);
    // Past the peak more torque gives less drive: the slip slides the grip
    // down the curve to the asymptote (half the peak here), about 0.5 x 0.5 x g.
    EXPECT_GT(nearPeak, 1.25f * spinning);
    EXPECT_NEAR(spinning, 0.5f * 0.5f * 9.81f, 0.4f);
    EXPECT_NEAR(spinningHard, spinning, 0.3f);
    // Twice the stiffness, twice the grip while spinning.
    EXPECT_NEAR(grippy / spinningHard, 2.0f, 0.25f);
}

TEST_F(PhysicsTest, WheelSimCarriesTheCarOnItsRays) {
    FlatGround(0.5f);
    auto& root = world.CreateObject("Car");
    root.transform().localPosition = {0.0f, 1.0f, 0.0f};
    root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    auto& rb = root.AddComponent<eng::Rigidbody>();
    rb.mass = 1000.0f;
    root.AddComponent<eng::BoxCollider>().size = {3.0f, 0.6f};
    std::vector<eng::WheelSim*> sims;
    for (float along : {1.2f, -1.2f}) {
        auto& w = world.CreateObject("W", &root.transform());
        w.transform().localPosition = {0.0f, -0.2f, along};
        auto& s = w.AddComponent<eng::WheelSim>();
        s.radius = 0.35f;
        s.suspensionDistance = 0.3f;
        s.springMaxForce = 30000.0f;
        s.damperBumpForce = 4000.0f;
        s.forwardFrictionCoefficient = 1.5f;
        s.wheelModel = &w;
        sims.push_back(&s);
    }
    Steps(150);
    for (auto* s : sims) {
        eng::WheelHit hit;
        ASSERT_TRUE(s->GetGroundHit(hit));
        EXPECT_EQ(&hit.collider->gameObject(), world.Find("Ground"));
        // Spring force = max force x compression carries half the weight.
        EXPECT_NEAR(s->compression(), 1000.0f * 9.81f / 2.0f / 30000.0f, 0.02f);
        EXPECT_NEAR(s->rpm(), 0.0f, 1.0f);
    }
    EXPECT_NEAR(rb.velocity().Length(), 0.0f, 0.01f);
    for (auto* s : sims) s->motorTorque = 500.0f;
    Steps(100);
    EXPECT_GT(rb.velocity().x, 3.0f);
    EXPECT_GT(sims[0]->rpm(), 50.0f);
    // The model sits on the wheel's pose, on the ground.
    EXPECT_NEAR(sims[0]->gameObject().transform().position().y, 0.35f, 0.03f);
    for (auto* s : sims) {
        s->motorTorque = 0.0f;
        s->brakeTorque = 5000.0f;
    }
    Steps(200);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 0.05f);
    for (auto* s : sims) EXPECT_FLOAT_EQ(s->rpm(), 0.0f);
}


// A wheel's ray meets only what its own layer collides with: a plank on a layer
// kept off the car is driven through as if it were not there.
TEST_F(PhysicsTest, WheelSimRaysSkipLayersTheWheelDoesNotCollideWith) {
    struct Case { float x; int plankLayer; const char* standsOn; };
    const Case cases[] = {{0.0f, 12, "Plank12"}, {40.0f, 13, "Ground"}};
    constexpr int kWheelLayer = 9;
    FlatGround(0.5f);
    physics().SetLayerCollision(13, kWheelLayer, false);
    std::vector<eng::WheelSim*> sims;
    for (const Case& c : cases) {
        Box("Plank" + std::to_string(c.plankLayer), {c.x, 0.1f, 0.0f}, {6.0f, 0.2f}, 0.0f, false).layer = c.plankLayer;
        auto& root = world.CreateObject("Car");
        root.transform().localPosition = {c.x, 1.0f, 0.0f};
        root.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        root.AddComponent<eng::Rigidbody>().mass = 1000.0f;
        auto& w = world.CreateObject("W", &root.transform());
        w.layer = kWheelLayer;
        w.transform().localPosition = {0.0f, -0.2f, 0.0f};
        auto& s = w.AddComponent<eng::WheelSim>();
        s.radius = 0.35f;
        s.suspensionDistance = 0.6f;
        s.wheelModel = &w;
        sims.push_back(&s);
    }
    Steps(2);
    for (size_t i = 0; i < sims.size(); ++i) {
        SCOPED_TRACE(cases[i].standsOn);
        eng::WheelHit hit;
        ASSERT_TRUE(sims[i]->GetGroundHit(hit));
        EXPECT_EQ(&hit.collider->gameObject(), world.Find(cases[i].standsOn));
    }
}

} // namespace
// A car controller holds either back-end as an eng::Wheel: the same calls set
// the suspension, the grip and the torques, and read spin, contact and pose.
TEST_F(PhysicsTest, BothBackEndsDriveACarThroughTheWheelInterface) {
    struct Case {
        const char* name;
        bool simulation;
    };
    FlatGround(0.5f);
    float spot = 0.0f;
    for (const Case& c : {Case{"wheel joints", false}, Case{"wheel simulation", true}}) {
        SCOPED_TRACE(c.name);
        Car car = MakeCar({spot, 1.2f, 0.0f});
        spot += 100.0f; // each case drives a car of its own, out of the other's way
        std::vector<eng::Wheel*> wheels;
        for (eng::WheelCollider* wc : {car.front, car.back}) {
            if (!c.simulation) {
                wheels.push_back(wc);
                continue;
            }
            eng::GameObject& mount = wc->gameObject();
            wc->SetEnabled(false);
            auto& sim = mount.AddComponent<eng::WheelSim>();
            sim.radius = 0.35f;
            sim.suspensionDistance = 0.35f;
            wheels.push_back(&sim);
        }
        const eng::JointSpring spring{c.simulation ? 30000.0f : 40000.0f, 3500.0f, 0.3f};
        const eng::WheelFrictionCurve grip{0.3f, 1.0f, 0.9f, 0.6f, 1.4f};
        for (eng::Wheel* w : wheels) {
            w->SetSpring(spring);
            w->SetForwardFriction(grip);
            EXPECT_EQ(w->GetSpring(), spring);
            EXPECT_EQ(w->GetForwardFriction(), grip);
        }
        if (c.simulation) {
            auto* sim = dynamic_cast<eng::WheelSim*>(wheels[0]);
            ASSERT_NE(sim, nullptr);
            EXPECT_EQ(sim->springMaxForce, spring.spring);
            EXPECT_EQ(sim->damperBumpForce, spring.damper);
            EXPECT_EQ(sim->forwardFrictionCoefficient, grip.stiffness);
            EXPECT_EQ(sim->frictionShape.stiffness, 1.0f) << "the shape's own factor stays";
        } else {
            EXPECT_EQ(car.front->suspensionSpring, spring);
            EXPECT_EQ(car.front->forwardFriction, grip);
        }

        Steps(150);
        for (eng::Wheel* w : wheels) {
            EXPECT_TRUE(w->isGrounded());
            eng::WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            EXPECT_EQ(&hit.collider->gameObject(), world.Find("Ground"));
            EXPECT_NEAR(w->rpm(), 0.0f, 1.0f);
        }
        for (eng::Wheel* w : wheels) w->SetMotorTorque(500.0f);
        EXPECT_EQ(wheels[0]->GetMotorTorque(), 500.0f);
        Steps(100);
        EXPECT_GT(car.body->velocity().x, 3.0f);
        EXPECT_GT(wheels[0]->rpm(), 50.0f);
        eng::Vec3 pos;
        eng::Quat rot;
        wheels[0]->GetWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, 0.35f, 0.03f) << "the pose stands on the ground";

        for (eng::Wheel* w : wheels) {
            w->SetMotorTorque(0.0f);
            w->SetBrakeTorque(5000.0f);
        }
        EXPECT_EQ(wheels[1]->GetBrakeTorque(), 5000.0f);
        Steps(200);
        EXPECT_NEAR(car.body->velocity().x, 0.0f, 0.05f);
        // Lifted off the ground, neither back-end reports a contact.
        car.body->SetPosition({car.body->position().x, 6.0f, 0.0f});
        car.body->SetVelocity({0.0f, 0.0f, 0.0f});
        Steps(1);
        for (eng::Wheel* w : wheels) {
            EXPECT_FALSE(w->isGrounded());
            eng::WheelHit untouched;
            untouched.force = -1.0f;
            EXPECT_FALSE(w->GetGroundHit(untouched));
            EXPECT_EQ(untouched.force, -1.0f);
        }
        world.Destroy(*car.root);
        Steps(1);
    }
}

} // namespace physics_test
