#pragma once
// A world with a ground line and the game's own car templates, for driving
// the controller on the real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSim.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/DrivingAxes.h"
#include "vehicle/RaceFinishFlags.h"
#include "vehicle/m2DCarControll.h"

namespace vehicle_test {

// Stands in for the race's finish object.
class FinishStub : public eng::Component, public game::RaceFinishFlags {
public:
    bool StopEverithing = false;
    bool PlayerNotFinished = false;
    bool StopEverithingSet() const override { return StopEverithing; }
    bool PlayerNotFinishedSet() const override { return PlayerNotFinished; }
};

inline void SetLevels(int car, int accel, int engine, int suspension, int wheels) {
    auto& s = core::Prefs();
    s.SetInt(core::Key("AccelU", car), accel);
    s.SetInt(core::Key("EngineU", car), engine);
    s.SetInt(core::Key("SuspentionU", car), suspension);
    s.SetInt(core::Key("WheelsU", car), wheels);
}

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Prefs().DeleteAll();
        game::DrivingAxes::SetReader(nullptr);
    }
    void TearDown() override {
        core::Prefs().DeleteAll();
        game::DrivingAxes::SetReader(nullptr);
    }

    eng::PhysicsWorld& physics() { return world.System<eng::PhysicsWorld>(); }
    // One physics step per frame, so frames and steps line up.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(eng::Time::fixedDeltaTime);
    }
    // A frame with no physics step: the controller's frame rules on a still world.
    void StillFrame() { world.Frame(0.0f); }
    // The controller's rules of one physics step on a still world (the step
    // itself not taken), so what they wrote can be read exactly.
    static void CarRules(game::m2DCarControll& car) { car.FixedUpdate(); }

    eng::GameObject& Ground(std::vector<eng::Vec2> points, float friction = 0.5f) {
        auto& o = world.CreateObject("Ground");
        o.tag = "Road";
        auto& e = o.AddComponent<eng::EdgeCollider>();
        e.points = std::move(points);
        e.material.dynamicFriction = friction;
        return o;
    }
    eng::GameObject& FlatGround(float from = -50.0f, float to = 3000.0f) { return Ground({{from, 0.0f}, {to, 0.0f}}); }
    eng::GameObject& HillyGround(float length, float amplitude = 1.2f, float wave = 40.0f) {
        std::vector<eng::Vec2> p;
        for (float x = -50.0f; x <= length; x += 2.0f)
            p.push_back({x, x < 20.0f ? 0.0f : amplitude * (1.0f - std::cos((x - 20.0f) * 2.0f * 3.14159265f / wave))});
        return Ground(std::move(p));
    }

    game::CarUpgrades& Table() {
        if (auto* t = world.FindObjectOfType<game::CarUpgrades>()) return *t;
        auto* o = world.Instantiate("CarUpgrades", {}, {});
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<game::CarUpgrades>();
    }
    // A car model as the race spawns it: yaw 90 at the spawn point.
    game::m2DCarControll& Spawn(int carId, eng::Vec3 at = {0.0f, 1.5f, 0.0f}, bool wheelSim = false) {
        Table();
        auto* car = world.Instantiate("cars/Car" + std::to_string(carId), at, {0.0f, 90.0f, 0.0f});
        EXPECT_NE(car, nullptr);
        auto* c = car->GetComponent<game::m2DCarControll>();
        c->wc_on = wheelSim;
        c->TouchControl = true; // the tests are the pedals
        return *c;
    }
    FinishStub& Finish() {
        auto& o = world.CreateObject("EndOfGame");
        return o.AddComponent<FinishStub>();
    }

    static float Kmh(const game::m2DCarControll& c) { return c.rb->velocity().Length() * 3.6f; }

    eng::World world;
};

} // namespace vehicle_test
