// Headless simulation speed: one second of game time (60 frames at 1/60 s)
// with the autopilot driving on the test track, and the same on a race level.
// The multiple of real time is 1 s divided by the time per iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Automation.h"
#include "BenchStart.h"
#include "app/Game.h"
#include "platform/Log.h"
#include "vehicle/Autopilot.h"

namespace {
// Starts the game headless in a scene on a fresh profile; false (and the
// benchmark skipped) when it cannot start.
bool StartIn(app::Game& game, const char* scene, benchmark::State& state) {
    app::Options o;
    o.headless = true;
    o.scene = scene;
    o.seed = 1;
    return StartFresh(game, o, std::string("crest-bench-") + scene, state);
}

void DriveScene(benchmark::State& state, const char* scene) {
    app::Game game;
    if (!StartIn(game, scene, state)) return;
    game.world().System<game::Autopilot>().SetAuto(true);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) game.RunFrame();
        // Start again before the car reaches the end of the track. The load is
        // not simulation: it has a benchmark of its own.
        if (++frame % 25 == 0) {
            state.PauseTiming();
            game.world().LoadScene(scene);
            game.RunFrame();
            state.ResumeTiming();
        }
    }
    state.counters["x_real_time"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

static void BM_TestTrackSecond(benchmark::State& state) { DriveScene(state, "TestTrack"); }
BENCHMARK(BM_TestTrackSecond)->Unit(benchmark::kMillisecond);

static void BM_Forest1Second(benchmark::State& state) { DriveScene(state, "Forest1"); }
BENCHMARK(BM_Forest1Second)->Unit(benchmark::kMillisecond);

// The longest long level (4 km, its gates, arches, coins, stations and crowds),
// to hold against Forest1's second.
static void BM_Cliff20Second(benchmark::State& state) { DriveScene(state, "Cliff20"); }
BENCHMARK(BM_Cliff20Second)->Unit(benchmark::kMillisecond);

// The two side by side in one run, turn about, so that the machine's load
// falls on both alike: 20 simulated seconds of Forest1, then of Cliff20, each
// from its start, the loads left out. The counters give the wall milliseconds
// per simulated second of each and Cliff20's over Forest1's.
static void BM_Cliff20AgainstForest1(benchmark::State& state) {
    app::Game game;
    if (!StartIn(game, "Forest1", state)) return;
    game.world().System<game::Autopilot>().SetAuto(true);
    constexpr int kSeconds = 20;
    double forest = 0.0, cliff = 0.0;
    for (auto _ : state) {
        for (const char* scene : {"Forest1", "Cliff20"}) {
            state.PauseTiming();
            game.world().LoadScene(scene);
            game.RunFrame();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 60 * kSeconds; ++i) game.RunFrame();
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            (scene[0] == 'F' ? forest : cliff) += spent;
        }
    }
    const double seconds = double(kSeconds) * double(state.iterations());
    state.counters["forest1_ms_per_s"] = forest * 1000.0 / seconds;
    state.counters["cliff20_ms_per_s"] = cliff * 1000.0 / seconds;
    state.counters["cliff20_over_forest1"] = forest > 0.0 ? cliff / forest : 0.0;
}
BENCHMARK(BM_Cliff20AgainstForest1)->Unit(benchmark::kMillisecond)->Iterations(10);

// A whole map race: the race scene loads, the autopilot drives from the start
// lights to the finish. The multiple of real time is the race's game time
// over the wall time.
static void BM_CompleteRaceForest1(benchmark::State& state) {
    app::Game game;
    if (!StartIn(game, "Forest1", state)) return;
    game.world().System<game::Autopilot>().SetAuto(true);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        game.world().LoadScene("Forest1");
        game.RunFrame();
        double start = game.world().time().time;
        for (int i = 0; i < 60 * 180 && !game.world().Find("EndScreen"); ++i) game.RunFrame();
        gameSeconds += game.world().time().time - start;
    }
    state.counters["game_s_per_race"] = gameSeconds / double(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompleteRaceForest1)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RaceSceneLoad(benchmark::State& state) {
    app::Game game;
    if (!StartIn(game, "Forest1", state)) return;
    for (auto _ : state) {
        game.world().LoadScene("Forest1");
        game.RunFrame();
    }
}
BENCHMARK(BM_RaceSceneLoad)->Unit(benchmark::kMillisecond);

static void BM_LongLevelSceneLoad(benchmark::State& state) {
    app::Game game;
    if (!StartIn(game, "Cliff20", state)) return;
    for (auto _ : state) {
        game.world().LoadScene("Cliff20");
        game.RunFrame();
    }
}
BENCHMARK(BM_LongLevelSceneLoad)->Unit(benchmark::kMillisecond);

// The whole headless program on a map race: start-up on a fresh profile, the
// garage, the map, the race scene through the loading overlay, the autopilot to
// the result screen. The multiple of real time is the race's game time over the
// wall time of everything.
static void BM_MapRaceWholeRun(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        app::Game game;
        auto profile = std::filesystem::temp_directory_path() / "crest-bench-map-race";
        std::filesystem::remove_all(profile);
        app::Options o;
        o.headless = true;
        o.profile = profile;
        o.seed = 7;
        std::string error;
        if (!game.Start(o, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::Automation run(game);
        if (!run.Run({"prefs set Tutorial int 1", "waitscene MainMenu", "frames 1", "click StartButton",
                      "click LevelButton0", "click StartRace", "waitscene Forest1", "autopilot on",
                      "waitactive EndScreen 120"})) {
            state.SkipWithError("the map race did not finish");
            return;
        }
        gameSeconds += game.world().time().time;
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MapRaceWholeRun)->Unit(benchmark::kMillisecond)->Iterations(5);
