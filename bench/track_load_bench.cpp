// Loading a long track: N one-metre segments, built the way a scene builds its
// track (ground chains, road, terrain, backdrops, props). The time must grow
// linearly with N; Google Benchmark fits the complexity.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "world/TrackBuilder.h"

static void BM_TrackLoad(benchmark::State& state) {
    const auto segments = std::size_t(state.range(0));
    for (auto _ : state) {
        eng::World world;
        auto& o = world.CreateObject("Track");
        o.SetActive(false);
        auto& track = o.AddComponent<game::TrackBuilder>();
        for (std::size_t i = 0; i < segments; ++i) {
            game::TrackSegment s;
            s.kind = i % 2 ? "flat" : "climb";
            s.length = 1.0f;
            s.height = i % 4 == 0 ? 0.2f : -0.2f;
            track.Segments.push_back(s);
        }
        o.SetActive(true);
        benchmark::DoNotOptimize(track.line().points().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrackLoad)->RangeMultiplier(2)->Range(5000, 40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
