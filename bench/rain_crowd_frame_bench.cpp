// What heavy rain and crowds cost a rendered race frame: Forest1 driven by the
// autopilot in a window through the same path as `crestline --benchmark` (run
// it under a display, or with SDL_VIDEODRIVER=dummy for the software path),
// measured in turns within one run on one car:
//   clear         - sunny sky, no rain, crowds hidden (the Crowd setting off);
//   clear_crowds  - sunny sky with the crowds, as a player sees by default;
//   storm_crowds  - the rain sky and darkened materials, the rain emitter's
//                   pool full (heavy rain), and the crowds.
// Each iteration runs a block of frames in every look, in a rotating order
// so that the stretch of track and any drift fall on all of them alike; the
// counters are the medians of the blocks' milliseconds per frame (process CPU,
// which includes a GL driver's threads, and wall) and the ratios of the CPU
// medians. Two runs: driving on with the autopilot (the crowds come into view
// now and then, as in a race), and the car held still in front of the first
// crowd, which then fills the view for every frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "BenchStart.h"
#include "app/Game.h"
#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/Autopilot.h"
#include "world/CrowdDeactivation.h"
#include "world/WatherControl.h"

namespace {

enum Look { Clear, ClearCrowds, StormCrowds, kLooks };
constexpr const char* kNames[kLooks] = {"clear", "clear_crowds", "storm_crowds"};
constexpr int kBlockFrames = 40;
constexpr float kRestartX = 600.0f;     // Forest1's finish is at 759 m
constexpr double kHeldSeconds = 20.0;  // held, of its 30 s of fuel to the first station

void Dress(app::Game& game, Look look) {
    eng::World& world = game.world();
    const bool storm = look == StormCrowds;
    // The weather as a race selection writes it, applied by the scene's own controller.
    core::keys::SetRaceSky(storm ? 1 : 0, game.store());
    core::keys::SetRaceWeather(storm ? 1 : 0, game.store());
    for (game::WatherControl* w : world.FindObjectsOfType<game::WatherControl>(true)) w->ChangeWather();
    for (game::CrowdDeactivation* c : world.FindObjectsOfType<game::CrowdDeactivation>(true))
        if (c->Crowd) c->Crowd->SetActive(look != Clear);
    if (!storm) return;
    eng::GameObject* rain = world.FindIncludingInactive("Rain");
    auto* drops = rain ? rain->GetComponent<eng::ParticleSystem>() : nullptr;
    if (!drops) return;
    // Heavy: as many drops as the pool holds, and a second of them already
    // falling, so that the first measured frame is a full storm.
    drops->rate = float(drops->maxParticles) / std::max(0.1f, drops->lifetime);
    game.RunFrame();  // the emitter moves to the car
    for (int i = 0; i < 60; ++i) drops->Step(1.0f / 60.0f);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return sec(u.ru_utime) + sec(u.ru_stime);
}

// Keeps a held car where it is: the pedal against its speed (the brake pedal
// drives the wheels backwards, so plain braking would reverse it).
void Steady(app::Game& game) {
    eng::GameObject* car = game.world().FindWithTag("Player");
    auto* body = car ? car->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    const float vx = body->velocity().x;
    game.world().System<game::Autopilot>().Hold(std::clamp(-1.5f * vx, -1.0f, 1.0f), 0.0f);
}

// Frames as the benchmark mode runs them, whoever drives: CPU and wall ms per frame.
bool Block(app::Game& game, int frames, double& cpuMs, double& wallMs, bool hold) {
    const double c0 = CpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    int done = 0;
    std::string error;
    for (; done < frames && !game.quitRequested(); ++done) {
        if (hold) Steady(game);
        game.RunFrame();
        if (game.TakeLoadError(error)) return false;
    }
    if (done == 0) return false;
    cpuMs = (CpuSeconds() - c0) * 1000.0 / done;
    wallMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count() * 1000.0 / done;
    return true;
}

float CarX(app::Game& game) {
    eng::GameObject* car = game.world().FindWithTag("Player");
    return car ? car->transform().position().x : 0.0f;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void RunLooks(benchmark::State& state, bool holdAtCrowd) {
    app::Game game;
    app::Options o;
    o.benchmark = o.scene = "Forest1";
    o.seed = 1;
    if (!StartFresh(game, o, "crest-bench-rain-crowds", state)) return;
    auto& pilot = game.world().System<game::Autopilot>();
    pilot.SetAuto(true);
    double cpuMs = 0.0, wallMs = 0.0;
    double raceStart = 0.0;
    // Past the countdown (and, held, to a stop in front of the first crowd,
    // which stands at 40 m where the hills begin, on the level ground before it).
    // Bounded by game time, not frames: a slow renderer's frames are long.
    auto runFor = [&](double seconds, bool hold) {
        const double until = game.world().time().time + seconds;
        while (game.world().time().time < until && !game.quitRequested()) {
            if (hold) Steady(game);
            game.RunFrame();
        }
    };
    auto getGoing = [&] {
        pilot.SetAuto(true);
        for (int i = 0; i < 6000 && CarX(game) < 5.0f; ++i) game.RunFrame();
        if (holdAtCrowd) {
            for (int i = 0; i < 6000 && CarX(game) < 16.0f; ++i) game.RunFrame();
            runFor(2.0, true);  // comes to a stop
        }
        raceStart = game.world().time().time;
    };
    getGoing();
    Block(game, 60, cpuMs, wallMs, holdAtCrowd);  // caches warm
    std::array<std::vector<double>, kLooks> cpu, wall;
    std::array<double, kLooks> drops{};
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < kLooks; ++k) {
            const Look look = Look((turn + k) % kLooks);
            state.PauseTiming();
            // A slow renderer takes long steps of game time: start the race
            // again before the finish, or before a held car's fuel runs out,
            // so that every block is mid-race.
            const bool over = holdAtCrowd ? game.world().time().time - raceStart > kHeldSeconds
                                          : CarX(game) > kRestartX;
            if (over && game.world().LoadSceneNow("Forest1")) getGoing();
            Dress(game, look);
            state.ResumeTiming();
            if (!Block(game, kBlockFrames, cpuMs, wallMs, holdAtCrowd)) break;
            cpu[look].push_back(cpuMs);
            wall[look].push_back(wallMs);
            if (auto* rain = game.world().FindIncludingInactive("Rain"))
                if (auto* p = rain->GetComponent<eng::ParticleSystem>(); p && look == StormCrowds)
                    drops[look] = std::max(drops[look], double(p->aliveCount()));
        }
        ++turn;
        if (game.quitRequested()) break;
    }
    pilot.SetAuto(false);
    std::array<double, kLooks> med{};
    for (int k = 0; k < kLooks; ++k) {
        med[k] = Median(cpu[k]);
        state.counters[std::string(kNames[k]) + "_cpu_ms"] = med[k];
        state.counters[std::string(kNames[k]) + "_wall_ms"] = Median(wall[k]);
    }
    state.counters["rain_drops"] = drops[StormCrowds];
    state.counters["car_x"] = CarX(game);
    if (med[Clear] > 0.0) {
        state.counters["storm_crowds_over_clear"] = med[StormCrowds] / med[Clear];
        state.counters["clear_crowds_over_clear"] = med[ClearCrowds] / med[Clear];
    }
}

} // namespace

static void BM_RainAndCrowdsAgainstClearForest1(benchmark::State& state) { RunLooks(state, false); }
static void BM_RainAndCrowdsAgainstClearForest1AtTheCrowd(benchmark::State& state) { RunLooks(state, true); }
// 12 turns of 3 blocks of 40 frames: about 1560 frames with the warm-up.
BENCHMARK(BM_RainAndCrowdsAgainstClearForest1)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_RainAndCrowdsAgainstClearForest1AtTheCrowd)->Unit(benchmark::kMillisecond)->Iterations(12);
