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
    bool help = false;
    bool version = false;
    int width = 1280;
    int height = 720;
};

// Parses argv; false with `error` on a bad command line.
bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error);
// Splits "a; b; c" (and script lines) into commands; '#' starts a comment line.
std::vector<std::string> SplitCommands(const std::string& text, char separator);
std::string HelpText();

} // namespace app
