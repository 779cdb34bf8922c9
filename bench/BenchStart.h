#pragma once
// Starts a game for a benchmark on a profile of its own, emptied first, so a
// run never carries the saves of an earlier one. On failure the benchmark is
// skipped with the game's reason.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Game.h"

inline bool StartFresh(app::Game& game, app::Options o, const std::string& profileName, benchmark::State& state) {
    o.profile = std::filesystem::temp_directory_path() / profileName;
    std::filesystem::remove_all(o.profile);
    std::string error;
    if (game.Start(o, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}
