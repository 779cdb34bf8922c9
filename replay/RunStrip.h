#pragma once
#include <filesystem>
#include <string>

#include "replay/RunTrace.h"

namespace game {

// A small picture of a run to share: its title and time on the left, its
// speed along the track on the right, drawn with the game's own renderer
// off-screen and written as PNG.
struct RunStrip {
    static constexpr int kWidth = 640, kHeight = 160;

    // False with `error` filled when the picture cannot be made or written.
    static bool Save(const RunTrace& run, const std::string& title, const std::filesystem::path& png, std::string& error);
};

} // namespace game
