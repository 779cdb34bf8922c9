// Starting the game: cold start to the first garage frame (the boot logo's wait
// left out by starting in the garage), and loading the garage scene again.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Game.h"

namespace {
app::Options HeadlessGarage(const std::filesystem::path& profile) {
    app::Options o;
    o.headless = true;
    o.profile = profile;
    o.scene = "MainMenu";
    o.seed = 1;
    return o;
}
std::filesystem::path FreshProfile() {
    auto p = std::filesystem::temp_directory_path() / "crest-startup-bench";
    std::filesystem::remove_all(p);
    return p;
}
} // namespace

static void BM_ColdStartToFirstGarageFrame(benchmark::State& state) {
    auto profile = FreshProfile();
    for (auto _ : state) {
        app::Game game;
        std::string error;
        if (!game.Start(HeadlessGarage(profile), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        game.RunFrame();
        std::string shotError;
        game.Screenshot(profile / "first.png", shotError); // the first frame drawn
    }
}
BENCHMARK(BM_ColdStartToFirstGarageFrame)->Unit(benchmark::kMillisecond);

static void BM_MainMenuLoad(benchmark::State& state) {
    auto profile = FreshProfile();
    app::Game game;
    std::string error;
    if (!game.Start(HeadlessGarage(profile), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        game.world().LoadScene("MainMenu");
        game.RunFrame(); // the load happens at the end of this frame
    }
}
BENCHMARK(BM_MainMenuLoad)->Unit(benchmark::kMillisecond);
