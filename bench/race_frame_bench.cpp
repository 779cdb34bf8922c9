// A rendered race frame through the same path as `crestline --benchmark`: a
// window (SDL's choice of video driver; run it under a display, or with
// SDL_VIDEODRIVER=dummy for the software path), no vsync, the autopilot on
// Forest1. Each iteration is one frame; the counters give what the benchmark
// mode prints.
#include <benchmark/benchmark.h>


#include "app/Benchmark.h"
#include "BenchStart.h"
#include "app/Game.h"

static void BM_RenderedRaceFrameForest1(benchmark::State& state) {
    app::Game game;
    app::Options o;
    o.benchmark = o.scene = "Forest1";
    o.seed = 1;
    if (!StartFresh(game, o, "crest-bench-race-frame", state)) return;
    app::Benchmark bench(game);
    app::BenchmarkResult total;
    for (auto _ : state) {
        app::BenchmarkResult r = bench.Run(1);
        total.frames += r.frames;
        total.userSeconds += r.userSeconds;
        total.systemSeconds += r.systemSeconds;
        total.trianglesSubmitted += r.trianglesSubmitted;
        total.trianglesDrawn += r.trianglesDrawn;
        total.drawCalls += r.drawCalls;
        total.peakRssMb = r.peakRssMb;
        if (game.quitRequested()) break;
    }
    const double n = total.frames ? double(total.frames) : 1.0;
    state.counters["cpu_ms_per_frame"] = total.CpuMsPerFrame();
    state.counters["triangles_submitted"] = total.trianglesSubmitted / n;
    state.counters["triangles_drawn"] = total.trianglesDrawn / n;
    state.counters["draw_calls"] = total.drawCalls / n;
    state.counters["peak_rss_mb"] = total.peakRssMb;
}
BENCHMARK(BM_RenderedRaceFrameForest1)->Unit(benchmark::kMillisecond)->Iterations(600);
