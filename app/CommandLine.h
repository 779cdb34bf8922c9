#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::filesystem::path profile; // empty: the per-user preference folder
    std::optional<std::uint64_t> seed;
    std::string scene;             // empty: build index 0
    std::vector<std::string> commands;
    bool hasCommands = false;
    bool ghosts = false;
    bool developer = false; // the developer menu in the garage
    int adSeconds = 0;      // 0: the house adverts' own length
    bool help = false;
    bool version = false;
    int width = 1280;
    int height = 720;
    // Headless frame lengths in seconds, used in turn; empty: 1/60 s every frame.
    std::vector<float> frameTimes;
    // --benchmark SCENE: drive that scene in a window and print what the frames cost.
    std::string benchmark;
    std::uint64_t benchmarkFrames = 1200;
};

// Parses argv; false with `error` on a bad command line.
bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error);
// Splits "a; b; c" (and script lines) into commands; '#' starts a comment line.
std::vector<std::string> SplitCommands(const std::string& text, char separator);
// Reads "S" or "S,S,..." (seconds, each 0.001 to 0.1); false with `error`.
bool ParseFrameTimes(const std::string& text, std::vector<float>& out, std::string& error);
std::string HelpText();

} // namespace app
