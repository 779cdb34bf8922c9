#pragma once
#include <cstdint>
#include <string>

namespace app {

class Game;

// What a benchmark run measured, summed over its frames.
struct BenchmarkResult {
    std::uint64_t frames = 0;
    double wallSeconds = 0.0;
    double userSeconds = 0.0, systemSeconds = 0.0;  // process CPU over the frames
    double peakRssMb = 0.0;                         // of the whole process, start-up included
    double trianglesSubmitted = 0.0, trianglesDrawn = 0.0, drawCalls = 0.0;  // per frame
    double worldDrawCalls = 0.0;  // of drawCalls, those of the world (the rest is the interface)
    double texturesMadePerFrame = 0.0;  // textures made on the device (pictures, text)

    double CpuMsPerFrame() const { return frames ? (userSeconds + systemSeconds) * 1000.0 / double(frames) : 0.0; }
    // One line of JSON.
    std::string Json(const std::string& scene) const;
};

// Drives a scene with the autopilot in a real window for a number of frames,
// as fast as the machine draws (no frame cap, no vsync), and measures what the
// frames cost: the same frame path a player gets, so its figures are the game's.
class Benchmark {
public:
    explicit Benchmark(Game& game) : game_(game) {}
    // Runs `frames` frames; stops early if the game quits or a scene fails to load.
    BenchmarkResult Run(std::uint64_t frames);

private:
    Game& game_;
};

} // namespace app
