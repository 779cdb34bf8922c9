// A race frame with the record run's ghost and the live split against one
// without, and the split's own update, on Forest1 driven by the autopilot.
// The split's share of a frame is BM_SplitUpdate over BM_RaceFrame/ghost.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"
#include "core/SaveKeys.h"
#include "platform/World.h"
#include "replay/GhostSplit.h"
#include "replay/ReplaySystem.h"
#include "vehicle/Autopilot.h"

namespace {

constexpr const char* kScene = "Forest1";

// A game on a fresh profile in Forest1; with `ghost`, one race to the finish
// has stored the record run that the next one races.
bool StartRace(app::Game& game, bool ghost, benchmark::State& state) {
    auto profile = std::filesystem::temp_directory_path() / (std::string("crest-bench-ghost-") + (ghost ? "on" : "off"));
    std::filesystem::remove_all(profile);
    app::Options o;
    o.headless = true;
    o.profile = profile;
    o.scene = kScene;
    o.seed = 1;
    std::string error;
    if (!game.Start(o, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    game.world().System<game::Autopilot>().SetAuto(true);
    if (ghost) {
        core::keys::SetGhostShow(true, game.store());
        game.world().LoadScene(kScene);
        game.RunFrame();
        for (int i = 0; i < 60 * 180 && !game.world().Find("EndScreen"); ++i) game.RunFrame();
    }
    game.world().LoadScene(kScene);
    game.RunFrame();
    return true;
}

// Frames of the race from 6 s to 20 s after the scene began (the ghost
// drives from the start line on), over and over.
void RaceFrames(benchmark::State& state, bool ghost) {
    app::Game game;
    if (!StartRace(game, ghost, state)) return;
    auto toStart = [&game] {
        for (int i = 0; i < 60 * 6; ++i) game.RunFrame();
    };
    toStart();
    auto* replay = game.world().FindObjectOfType<game::ReplaySystem>();
    if (ghost && !(replay && replay->Playing)) {
        state.SkipWithError("the ghost does not drive");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        game.RunFrame();
        if (++frame % (60 * 14) == 0) {
            state.PauseTiming();
            game.world().LoadScene(kScene);
            game.RunFrame();
            toStart();
            state.ResumeTiming();
        }
    }
}

void BM_RaceFrame(benchmark::State& state) { RaceFrames(state, state.range(0) != 0); }
BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(1)->ArgNames({"ghost"})->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The split's work in one frame, in the same race with the ghost driving.
void BM_SplitUpdate(benchmark::State& state) {
    app::Game game;
    if (!StartRace(game, true, state)) return;
    for (int i = 0; i < 60 * 12; ++i) game.RunFrame();
    auto* split = game.world().FindObjectOfType<game::GhostSplit>();
    if (!split || !split->HasSplit()) {
        state.SkipWithError("no split on the race screen");
        return;
    }
    for (auto _ : state) {
        split->Update();
        benchmark::DoNotOptimize(split->Shown());
    }
}
BENCHMARK(BM_SplitUpdate)->Unit(benchmark::kNanosecond);

} // namespace
