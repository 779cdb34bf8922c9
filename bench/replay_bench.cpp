#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "replay/nrbf/FrameListReader.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/ReplayFile.h"

namespace {

using game::Frame;
namespace nrbf = game::nrbf;

constexpr int kBodyCapacity = 10000;

std::vector<Frame> Run(std::size_t n) {
    std::vector<Frame> v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / 50.0f;
        v.emplace_back(t * 20.0f, std::sin(t) * 3.0f, std::cos(t) * 30.0f);
    }
    return v;
}

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("crest_replay_bench_" + std::to_string(::getpid()) + ".dat");
}

void BM_WriteMemory(benchmark::State& state) {
    const auto frames = Run(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto bytes = nrbf::WriteFrameList(frames, kBodyCapacity);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_ReadMemory(benchmark::State& state) {
    const auto bytes = nrbf::WriteFrameList(Run(static_cast<std::size_t>(state.range(0))), kBodyCapacity);
    for (auto _ : state) {
        auto r = nrbf::ReadFrameList(bytes);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.frames.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Includes the flush to disk and the rename.
void BM_SaveFile(benchmark::State& state) {
    const auto frames = Run(static_cast<std::size_t>(state.range(0)));
    const auto file = BenchFile();
    std::string error;
    for (auto _ : state)
        if (!nrbf::SaveFramesAtomic(file, frames, kBodyCapacity, &error)) state.SkipWithError(error.c_str());
    std::filesystem::remove(file);
}

void BM_LoadFile(benchmark::State& state) {
    const auto file = BenchFile();
    nrbf::SaveFramesAtomic(file, Run(static_cast<std::size_t>(state.range(0))), kBodyCapacity, nullptr);
    for (auto _ : state) {
        auto r = nrbf::LoadFrames(file);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.frames.data());
    }
    std::filesystem::remove(file);
}

// Size on disk of a body replay (capacity 10000) with 0, 1 and 10000 samples.
void BM_FileSize(benchmark::State& state) {
    const auto frames = Run(static_cast<std::size_t>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) size = nrbf::WriteFrameList(frames, kBodyCapacity).size();
    state.counters["file_bytes"] = static_cast<double>(size);
}

}  // namespace

BENCHMARK(BM_WriteMemory)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMemory)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFile)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFile)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileSize)->Arg(0)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);
