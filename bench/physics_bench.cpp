// Physics steps per second with one car driving over a long hilly ground line
// and nothing drawn: the world's step, the car's frame and step rules and the
// Box2D solve. Run with --benchmark_repetitions to read the median.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/m2DCarControll.h"

namespace {

constexpr float kTrackLength = 10000.0f; // metres, a point every 2 m

void CarOnHills(benchmark::State& state, bool wheelSim) {
    eng::Log::SetQuiet(true);
    core::Prefs().DeleteAll();
    eng::World world;
    auto& ground = world.CreateObject("Ground");
    auto& edge = ground.AddComponent<eng::EdgeCollider>();
    edge.material.dynamicFriction = 0.5f;
    for (float x = -50.0f; x <= kTrackLength; x += 2.0f)
        edge.points.push_back({x, x < 20.0f ? 0.0f : 1.2f * (1.0f - std::cos((x - 20.0f) * 6.2831853f / 40.0f))});
    world.Instantiate("CarUpgrades", {}, {});
    auto* car = world.Instantiate("cars/Car0", {0.0f, 2.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    if (!car) {
        state.SkipWithError("no car template");
        return;
    }
    auto& controller = *car->GetComponent<game::m2DCarControll>();
    controller.TouchControl = true;
    controller.wc_on = wheelSim;
    for (int i = 0; i < 100; ++i) world.Frame(eng::Time::fixedDeltaTime);
    controller.Gass = 1.0f;
    long long steps = 0;
    for (auto _ : state) {
        world.Frame(eng::Time::fixedDeltaTime); // one physics step per frame
        // Back to the start before the ground runs out (a teleport, part of the cost).
        if (controller.rb->position().x > kTrackLength - 200.0f) controller.rb->SetPosition({0.0f, 2.0f, 0.0f});
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}

void BM_PhysicsStepCarOnHills_WheelColliders(benchmark::State& state) { CarOnHills(state, false); }
void BM_PhysicsStepCarOnHills_WheelSim(benchmark::State& state) { CarOnHills(state, true); }

} // namespace

BENCHMARK(BM_PhysicsStepCarOnHills_WheelColliders)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStepCarOnHills_WheelSim)->Repetitions(5)->ReportAggregatesOnly(true);
