// A bare Box2D car on Forest1: the floor for what a race frame can cost. The
// game loads Forest1 once; its ground (every chain the track laid, both sides,
// the end walls, each with its friction) and the player car (body, shapes,
// wheels and their spring joints, as built) are copied shape for shape into a
// Box2D world of their own, which is stepped the way the game steps its
// physics (0.02 s in two halves, 8 velocity and 3 position iterations, forces
// cleared after the step, the world's switches such as continuous collision
// as the game set them) with the wheel motors held at full throttle from the
// start to the end of the line. Nothing else is in that world: no triggers, no
// props, no game code. Compare its x_real_time with the race frames of
// BM_Forest1Second in simulation_bench (same simulated time per wall time).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchStart.h"
#include "app/Game.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Autopilot.h"

namespace {

// One body of the game's world as it stood, with its solid shapes.
struct BodyCopy {
    b2BodyDef def;
    b2MassData mass{};
    struct Fixture {
        b2FixtureDef def;
        std::shared_ptr<b2Shape> shape;
    };
    std::vector<Fixture> fixtures;
    const b2Body* from = nullptr;
};

std::shared_ptr<b2Shape> CopyShape(const b2Shape& s) {
    switch (s.GetType()) {
    case b2Shape::e_circle: return std::make_shared<b2CircleShape>(static_cast<const b2CircleShape&>(s));
    case b2Shape::e_polygon: return std::make_shared<b2PolygonShape>(static_cast<const b2PolygonShape&>(s));
    case b2Shape::e_edge: return std::make_shared<b2EdgeShape>(static_cast<const b2EdgeShape&>(s));
    case b2Shape::e_chain: {
        const auto& c = static_cast<const b2ChainShape&>(s);
        auto out = std::make_shared<b2ChainShape>();
        out->CreateChain(c.m_vertices, c.m_count, c.m_prevVertex, c.m_nextVertex);
        return out;
    }
    default: return nullptr;
    }
}

BodyCopy Copy(const b2Body& b) {
    BodyCopy c;
    c.from = &b;
    c.def.type = b.GetType();
    c.def.position = b.GetPosition();
    c.def.angle = b.GetAngle();
    c.def.linearDamping = b.GetLinearDamping();
    c.def.angularDamping = b.GetAngularDamping();
    c.def.gravityScale = b.GetGravityScale();
    c.def.fixedRotation = b.IsFixedRotation();
    c.def.bullet = b.IsBullet();
    b.GetMassData(&c.mass);
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        BodyCopy::Fixture fc;
        fc.shape = CopyShape(*f->GetShape());
        if (!fc.shape) continue;
        fc.def.friction = f->GetFriction();
        fc.def.restitution = f->GetRestitution();
        fc.def.density = f->GetDensity();
        fc.def.filter = f->GetFilterData();
        c.fixtures.push_back(fc);
    }
    return c;
}

// The ground and the player car of the game's Forest1, and where the line ends.
struct Scene {
    std::vector<BodyCopy> bodies;
    std::vector<b2WheelJointDef> joints; // bodyA/bodyB hold indices into bodies
    float finishX = 0.0f;
    // The world's own switches, as the game set them.
    b2Vec2 gravity{0.0f, eng::PhysicsWorld::kGravity};
    bool continuous = true, warmStarting = true, subStepping = false, sleeping = true;
};

bool Capture(Scene& scene, benchmark::State& state) {
    app::Game game;
    app::Options o;
    o.headless = true;
    o.scene = "Forest1";
    o.seed = 1;
    if (!StartFresh(game, o, "crest-bench-bare-car", state)) return false;
    for (int i = 0; i < 3; ++i) game.RunFrame(); // a physics step or two: every collider attached
    eng::World& world = game.world();
    eng::GameObject* ground = world.Find("Ground");
    eng::GameObject* player = world.FindWithTag("Player");
    eng::Rigidbody* car = player ? player->GetComponent<eng::Rigidbody>() : nullptr;
    if (!ground || !car || !car->body()) {
        state.SkipWithError("Forest1 has no ground or no player car");
        return false;
    }
    b2World& b2 = world.System<eng::PhysicsWorld>().box2d();
    scene.gravity = b2.GetGravity();
    scene.continuous = b2.GetContinuousPhysics();
    scene.warmStarting = b2.GetWarmStarting();
    scene.subStepping = b2.GetSubStepping();
    scene.sleeping = b2.GetAllowSleeping();
    const b2Body* carBody = car->body();
    std::vector<const b2Body*> wheels;
    for (b2Joint* j = b2.GetJointList(); j; j = j->GetNext())
        if (j->GetType() == e_wheelJoint && j->GetBodyA() == carBody) wheels.push_back(j->GetBodyB());
    // The ground: static bodies with chains (the line and its walls).
    for (const b2Body* b = b2.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) continue;
        bool chain = false;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            chain = chain || f->GetShape()->GetType() == b2Shape::e_chain;
        if (chain) scene.bodies.push_back(Copy(*b));
    }
    auto index = [&](const b2Body* b) {
        for (std::size_t i = 0; i < scene.bodies.size(); ++i)
            if (scene.bodies[i].from == b) return i;
        scene.bodies.push_back(Copy(*b));
        return scene.bodies.size() - 1;
    };
    index(carBody);
    for (b2Joint* j = b2.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint || j->GetBodyA() != carBody) continue;
        auto* w = static_cast<b2WheelJoint*>(j);
        b2WheelJointDef jd;
        jd.bodyA = reinterpret_cast<b2Body*>(index(w->GetBodyA()));
        jd.bodyB = reinterpret_cast<b2Body*>(index(w->GetBodyB()));
        jd.localAnchorA = w->GetLocalAnchorA();
        jd.localAnchorB = w->GetLocalAnchorB();
        jd.localAxisA = w->GetLocalAxisA();
        jd.enableLimit = w->IsLimitEnabled();
        jd.lowerTranslation = w->GetLowerLimit();
        jd.upperTranslation = w->GetUpperLimit();
        jd.stiffness = w->GetStiffness();
        jd.damping = w->GetDamping();
        // Full throttle: the wheels held at a rolling speed with a car's torque.
        jd.enableMotor = true;
        jd.maxMotorTorque = 1500.0f;
        jd.motorSpeed = -60.0f;
        scene.joints.push_back(jd);
    }
    float lastX = -1e9f;
    for (const BodyCopy& b : scene.bodies)
        for (const BodyCopy::Fixture& f : b.fixtures)
            if (f.shape->GetType() == b2Shape::e_chain) {
                const auto& c = static_cast<const b2ChainShape&>(*f.shape);
                for (int i = 0; i < c.m_count; ++i) lastX = std::max(lastX, b.def.position.x + c.m_vertices[i].x);
            }
    scene.finishX = lastX - 80.0f;
    if (scene.joints.empty() || wheels.size() != scene.joints.size()) {
        state.SkipWithError("the player car has no wheel joints");
        return false;
    }
    return true;
}

struct BareCar {
    b2World world;
    b2Body* car = nullptr;

    explicit BareCar(const Scene& scene) : world(scene.gravity) {
        world.SetAutoClearForces(false); // as the game: forces act over both halves
        world.SetContinuousPhysics(scene.continuous);
        world.SetWarmStarting(scene.warmStarting);
        world.SetSubStepping(scene.subStepping);
        world.SetAllowSleeping(scene.sleeping);
        std::vector<b2Body*> made;
        for (const BodyCopy& c : scene.bodies) {
            b2Body* b = world.CreateBody(&c.def);
            for (const BodyCopy::Fixture& f : c.fixtures) {
                b2FixtureDef fd = f.def;
                fd.shape = f.shape.get();
                b->CreateFixture(&fd);
            }
            if (c.def.type == b2_dynamicBody) b->SetMassData(&c.mass);
            made.push_back(b);
        }
        for (b2WheelJointDef jd : scene.joints) {
            jd.bodyA = made[reinterpret_cast<std::size_t>(jd.bodyA)];
            jd.bodyB = made[reinterpret_cast<std::size_t>(jd.bodyB)];
            car = jd.bodyA;
            world.CreateJoint(&jd);
        }
    }

    void Frame() {
        constexpr float dt = eng::Time::fixedDeltaTime;
        constexpr int sub = eng::PhysicsWorld::kSubsteps;
        for (int i = 0; i < sub; ++i)
            world.Step(dt / float(sub), eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
        world.ClearForces();
    }
};

} // namespace

static void BM_BareBox2DCarForest1(benchmark::State& state) {
    Scene scene;
    if (!Capture(scene, state)) return;
    double simulated = 0.0;
    for (auto _ : state) {
        BareCar car(scene);
        int frames = 0;
        while (car.car->GetPosition().x < scene.finishX && frames < 60 * 180) {
            car.Frame();
            ++frames;
        }
        simulated += frames * double(eng::Time::fixedDeltaTime);
    }
    state.counters["game_s_per_race"] = simulated / double(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DCarForest1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The game's race frames and the bare car side by side in one run, turn about
// a simulated second each, so that the machine's load falls on both alike.
// race_share is the bare car's wall time over the game's for the same
// simulated time: the game's share of the bare car's speed.
static void BM_RaceFramesAgainstBareCar(benchmark::State& state) {
    Scene scene;
    if (!Capture(scene, state)) return;
    app::Game game;
    app::Options o;
    o.headless = true;
    o.scene = "Forest1";
    o.seed = 1;
    if (!StartFresh(game, o, "crest-bench-bare-car-race", state)) return;
    game.world().System<game::Autopilot>().SetAuto(true);
    auto bare = std::make_unique<BareCar>(scene);
    using Clock = std::chrono::steady_clock;
    double raceSeconds = 0.0, bareSeconds = 0.0;
    int second = 0;
    for (auto _ : state) {
        // Both start again before they reach the end of the line.
        if (++second % 25 == 0) {
            state.PauseTiming();
            game.world().LoadScene("Forest1");
            game.RunFrame();
            bare = std::make_unique<BareCar>(scene);
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        for (int i = 0; i < 60; ++i) game.RunFrame();
        auto t1 = Clock::now();
        for (int i = 0; i < 50; ++i) bare->Frame();
        auto t2 = Clock::now();
        raceSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["race_ms_per_s"] = raceSeconds * 1000.0 / n;
    state.counters["bare_ms_per_s"] = bareSeconds * 1000.0 / n;
    state.counters["race_share"] = raceSeconds > 0.0 ? bareSeconds / raceSeconds : 0.0;
}
BENCHMARK(BM_RaceFramesAgainstBareCar)->Unit(benchmark::kMillisecond)->Iterations(500);
