/*
 * Measures what a scene costs to run by letting the autopilot drive while frames are counted. Run
 * reads the process's CPU use and a steady clock before and after the loop, adds up the renderer's
 * figures after each frame, and turns the sums into averages at the end. Json then writes the
 * result as one line.
 */
#include "app/Benchmark.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/Game.h"
#include "platform/render/RenderSystem.h"
#include "vehicle/Autopilot.h"

namespace app {

namespace {
// Totals since the process began, so the cost of a run is the difference between two readings. The
// memory figure is a peak and is used as it stands.
struct CpuTimes {
    double user = 0.0, system = 0.0;
    long maxRssKb = 0;
};

CpuTimes Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Seconds and microseconds joined: 2 s and 500000 us give 2.5.
    auto sec = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return {sec(u.ru_utime), sec(u.ru_stime), u.ru_maxrss};
}
} // namespace

std::string BenchmarkResult::Json(const std::string& scene) const {
    std::string escaped;
    for (char c : scene) {
        if (c == '"' || c == '\\') escaped += '\\';
        // Control characters in the name are dropped, so the JSON stays valid and on one line.
        if (static_cast<unsigned char>(c) >= 0x20) escaped += c;
    }
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "{\"scene\": \"%s\", \"frames\": %llu, \"wallSeconds\": %.3f, \"cpuUserSeconds\": %.3f, "
                  "\"cpuSystemSeconds\": %.3f, \"cpuMsPerFrame\": %.3f, \"fps\": %.1f, \"peakRssMb\": %.1f, "
                  "\"trianglesSubmittedPerFrame\": %.0f, \"trianglesDrawnPerFrame\": %.0f, "
                  "\"drawCallsPerFrame\": %.1f, \"worldDrawCallsPerFrame\": %.1f, \"texturesMadePerFrame\": %.2f}",
                  escaped.c_str(), static_cast<unsigned long long>(frames), wallSeconds, userSeconds,
                  systemSeconds, CpuMsPerFrame(), wallSeconds > 0.0 ? double(frames) / wallSeconds : 0.0,
                  peakRssMb, trianglesSubmitted, trianglesDrawn, drawCalls, worldDrawCalls, texturesMadePerFrame);
    return buf;
}

BenchmarkResult Benchmark::Run(std::uint64_t frames) {
    eng::World& world = game_.world();
    world.System<game::Autopilot>().SetAuto(true);
    auto& render = world.System<eng::RenderSystem>();
    // The device counts textures over its whole life, so the earlier ones are taken off at the
    // end. Without an open renderer there is no device to ask, which is why each use of it is
    // guarded.
    const std::uint64_t texturesBefore = render.IsOpen() ? render.device().TexturesMade() : 0;

    BenchmarkResult r;
    double submitted = 0.0, drawn = 0.0, calls = 0.0, worldCalls = 0.0;
    const CpuTimes cpu0 = Now();
    const auto wall0 = std::chrono::steady_clock::now();
    std::string error;
    while (r.frames < frames && !game_.quitRequested()) {
        game_.RunFrame();
        // A frame that ends in a load error stops the run and is not counted, though its time is
        // part of the totals.
        if (game_.TakeLoadError(error)) {
            std::fprintf(stderr, "crestline: benchmark: %s\n", error.c_str());
            break;
        }
        ++r.frames;
        submitted += render.Stats().trianglesIn;
        drawn += render.Stats().trianglesOut;
        if (render.IsOpen()) calls += render.device().LastFrameDrawCalls();
        worldCalls += render.Stats().drawCalls;
    }
    const auto wall1 = std::chrono::steady_clock::now();
    const CpuTimes cpu1 = Now();

    r.wallSeconds = std::chrono::duration<double>(wall1 - wall0).count();
    r.userSeconds = cpu1.user - cpu0.user;
    r.systemSeconds = cpu1.system - cpu0.system;
    // Linux gives the peak in kilobytes, so 204800 becomes 200 MB.
    r.peakRssMb = double(cpu1.maxRssKb) / 1024.0;
    // With no frames finished the averages keep their zeros, and nothing is divided by zero.
    if (r.frames > 0) {
        const double n = double(r.frames);
        r.trianglesSubmitted = submitted / n;
        r.trianglesDrawn = drawn / n;
        r.drawCalls = calls / n;
        r.worldDrawCalls = worldCalls / n;
        if (render.IsOpen()) r.texturesMadePerFrame = double(render.device().TexturesMade() - texturesBefore) / n;
    }
    return r;
}

} // namespace app
