// A bare Box2D car on Forest1's ground, stepped the way the game steps its
// physics (0.02 s frames in two sub-steps, 8 velocity and 3 position
// iterations) with full throttle from the start to the end of the line: the
// floor for what a race frame can cost. Compare its x_real_time with the race
// frames of BM_CompleteRaceForest1 in simulation_bench.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <vector>

#include "app/Game.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/TrackBuilder.h"

namespace {

// Forest1's ground line in world space, as the race builds it.
std::vector<b2Vec2> Forest1Ground(benchmark::State& state) {
    app::Game game;
    app::Options o;
    o.headless = true;
    o.profile = std::filesystem::temp_directory_path() / "crest-bench-bare-car";
    std::filesystem::remove_all(o.profile);
    o.scene = "Forest1";
    o.seed = 1;
    std::string error;
    std::vector<b2Vec2> out;
    if (!game.Start(o, error)) {
        state.SkipWithError(error.c_str());
        return out;
    }
    const game::TrackBuilder* track = game::TrackBuilder::Find(game.world());
    if (!track) return out;
    const eng::Vec3 at = track->transform().position();
    for (eng::Vec2 p : track->line().points()) out.push_back({p.x + at.x, p.y + at.y});
    return out;
}

struct BareCar {
    b2World world{{0.0f, -9.81f}};
    b2Body* body = nullptr;
    b2WheelJoint* rear = nullptr;
    b2WheelJoint* front = nullptr;

    explicit BareCar(const std::vector<b2Vec2>& ground) {
        b2BodyDef gd;
        b2Body* g = world.CreateBody(&gd);
        // Two-sided like the game's ground: the line and its reverse.
        for (int side = 0; side < 2; ++side) {
            std::vector<b2Vec2> pts = ground;
            if (side) std::reverse(pts.begin(), pts.end());
            b2ChainShape chain;
            const std::size_t n = pts.size();
            chain.CreateChain(pts.data(), int(n), pts[0] + (pts[0] - pts[1]), pts[n - 1] + (pts[n - 1] - pts[n - 2]));
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.3f;
            g->CreateFixture(&fd);
        }
        const b2Vec2 start{ground.front().x + 70.0f, 0.0f};
        float y = ground.front().y;
        for (const b2Vec2& p : ground)
            if (p.x <= start.x) y = p.y;
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {start.x, y + 1.2f};
        body = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(2.0f, 0.45f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1000.0f / (4.0f * 0.9f);  // a tonne
        body->CreateFixture(&fd);
        auto wheel = [&](float dx, bool driven) {
            b2BodyDef wd;
            wd.type = b2_dynamicBody;
            wd.position = body->GetPosition() + b2Vec2{dx, -0.6f};
            b2Body* w = world.CreateBody(&wd);
            b2CircleShape c;
            c.m_radius = 0.31f;
            b2FixtureDef wf;
            wf.shape = &c;
            wf.density = 25.0f / (b2_pi * 0.31f * 0.31f);
            wf.friction = 1.0f;
            w->CreateFixture(&wf);
            b2WheelJointDef jd;
            jd.Initialize(body, w, w->GetPosition(), {0.0f, 1.0f});
            jd.enableMotor = driven;
            jd.maxMotorTorque = driven ? 1500.0f : 0.0f;
            jd.motorSpeed = driven ? -60.0f : 0.0f;
            b2LinearStiffness(jd.stiffness, jd.damping, 4.0f, 0.7f, body, w);
            jd.enableLimit = true;
            jd.lowerTranslation = -0.35f;
            jd.upperTranslation = 0.0f;
            return static_cast<b2WheelJoint*>(world.CreateJoint(&jd));
        };
        rear = wheel(-1.3f, true);
        front = wheel(1.3f, true);
    }

    void Frame() {
        constexpr float dt = eng::Time::fixedDeltaTime;
        constexpr int sub = eng::PhysicsWorld::kSubsteps;
        for (int i = 0; i < sub; ++i)
            world.Step(dt / float(sub), eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
    }
};

} // namespace

static void BM_BareBox2DCarForest1(benchmark::State& state) {
    const std::vector<b2Vec2> ground = Forest1Ground(state);
    if (ground.size() < 2) return;
    const float finish = ground.back().x - 80.0f;
    double simulated = 0.0;
    for (auto _ : state) {
        BareCar car(ground);
        int frames = 0;
        while (car.body->GetPosition().x < finish && frames < 60 * 180) {
            car.Frame();
            ++frames;
        }
        simulated += frames * double(eng::Time::fixedDeltaTime);
    }
    state.counters["game_s_per_race"] = simulated / double(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2DCarForest1)->Unit(benchmark::kMillisecond)->Iterations(3);
