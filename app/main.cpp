// crestline: the game, and its headless runner for tests and tools.
#include <cstdio>

#include "app/Automation.h"
#include "app/Benchmark.h"
#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "crestline: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("crestline %s\n", CRESTLINE_VERSION);
        return 0;
    }

    app::Game game;
    // Runs before the game closes, on every way out of main.
    struct Ending {
        app::Game& game;
        ~Ending() { game.EndingProcess(); }
    } ending{game};
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "crestline: %s\n", error.c_str());
        return 1;
    }
    if (options.hasCommands) {
        app::Automation automation(game);
        if (!automation.Run(options.commands)) return 1;
    }
    if (!options.benchmark.empty()) {
        if (game.quitRequested()) return 0;
        app::BenchmarkResult result = app::Benchmark(game).Run(options.benchmarkFrames);
        std::printf("%s\n", result.Json(options.benchmark).c_str());
        return result.frames == options.benchmarkFrames ? 0 : 1;
    }
    if (options.headless) return 0;
    while (!game.quitRequested()) game.RunFrame();
    return 0;
}
