#pragma once
// Small scenes for the physics tests, built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSim.h"

namespace physics_test {

// Counts what the physics tells an object, and whom it was about.
class Listener : public eng::Component {
public:
    struct Entry {
        std::string what;
        eng::Collider* other;
        long long step;
    };
    void OnTriggerEnter(eng::Collider& c) override { Log("enter", c); }
    void OnTriggerStay(eng::Collider& c) override { Log("stay", c); }
    void OnTriggerExit(eng::Collider& c) override { Log("exit", c); }
    void OnCollisionEnter(const eng::Collision& c) override {
        collisions.push_back(c);
        Log("collision", *c.collider);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log)
            if (e.what == what) ++n;
        return n;
    }
    std::vector<Entry> log;
    std::vector<eng::Collision> collisions;

private:
    void Log(const char* what, eng::Collider& c) {
        log.push_back({what, &c, gameObject().world().time().fixedStepCount});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    eng::PhysicsWorld& physics() { return world.System<eng::PhysicsWorld>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(eng::Time::fixedDeltaTime);
    }

    eng::GameObject& Ground(std::vector<eng::Vec2> points, float friction = 0.5f, int layer = 0) {
        auto& o = world.CreateObject("Ground");
        o.tag = "Road";
        o.layer = layer;
        auto& e = o.AddComponent<eng::EdgeCollider>();
        e.points = std::move(points);
        e.material.dynamicFriction = friction;
        return o;
    }
    eng::GameObject& FlatGround(float friction = 0.5f, float halfLength = 500.0f) {
        return Ground({{-halfLength, 0.0f}, {halfLength, 0.0f}}, friction);
    }
    eng::GameObject& Box(std::string name, eng::Vec3 pos, eng::Vec2 size, float mass, bool dynamic = true) {
        auto& o = world.CreateObject(std::move(name));
        o.transform().localPosition = pos;
        if (dynamic) o.AddComponent<eng::Rigidbody>().mass = mass;
        o.AddComponent<eng::BoxCollider>().size = size;
        return o;
    }
    eng::GameObject& Ball(std::string name, eng::Vec3 pos, float radius, float mass) {
        auto& o = world.CreateObject(std::move(name));
        o.transform().localPosition = pos;
        o.AddComponent<eng::Rigidbody>().mass = mass;
        o.AddComponent<eng::CircleCollider>().radius = radius;
        return o;
    }

    // A two-wheeled car facing +x (yaw 90, the way races spawn them): a 3 x 0.8
    // body of `mass` kg and wheels of radius 0.35 on springs.
    struct Car {
        eng::GameObject* root;
        eng::Rigidbody* body;
        eng::WheelCollider* front;
        eng::WheelCollider* back;
    };
    Car MakeCar(eng::Vec3 pos, float mass = 1000.0f, float yaw = 90.0f) {
        auto& root = world.CreateObject("Car");
        root.tag = "Player";
        root.transform().localPosition = pos;
        root.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        auto& rb = root.AddComponent<eng::Rigidbody>();
        rb.mass = mass;
        rb.angularDrag = 0.05f;
        root.AddComponent<eng::BoxCollider>().size = {3.0f, 0.8f};
        auto wheel = [&](const char* name, float along) -> eng::WheelCollider& {
            auto& w = world.CreateObject(name, &root.transform());
            w.tag = name;
            w.transform().localPosition = {0.0f, -0.3f, along}; // local z is the car's length
            auto& wc = w.AddComponent<eng::WheelCollider>();
            wc.radius = 0.35f;
            wc.mass = 30.0f;
            wc.suspensionDistance = 0.35f;
            wc.suspensionSpring = {40000.0f, 3000.0f, 0.25f};
            return wc;
        };
        Car car{&root, &rb, &wheel("FW", 1.2f), &wheel("BW", -1.2f)};
        return car;
    }

    eng::World world;
};

} // namespace physics_test
