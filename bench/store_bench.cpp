// Save store costs on the game thread: reads and writes of existing keys,
// and the end-of-frame commit of 100 changed keys to a real file.
#include "core/Keys.h"
#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A profile folder under the temp folder, removed afterwards.
struct ScratchProfile {
    ScratchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crest-bench-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~ScratchProfile() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store filled like a played profile: a few hundred keys.
void fill(core::SaveStore& store) {
    for (int car = 0; car < 20; ++car) {
        for (const char* stem : {"EngineU", "SuspentionU", "WheelsU", "AccelU", "CarColor1", "CarColor2", "VinilTop"})
            store.SetInt(core::Key(stem, car), car % 11);
    }
    for (int level = 0; level < 100; ++level) store.SetFloat(core::Key("TimeRecordLevel", level), 40.0f + level);
    store.SetInt("Coins", 1000);
    store.SetString("PlayerName", "Player");
}

void BM_StoreGetInt(benchmark::State& state) {
    core::SaveStore store;
    fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Coins"));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetFloatFormedKey(benchmark::State& state) {
    core::SaveStore store;
    fill(store);
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetFloat(core::Key("TimeRecordLevel", level)));
        level = (level + 1) % 100;
    }
}
BENCHMARK(BM_StoreGetFloatFormedKey);

// Set of an existing key in a file-backed store; the key stays pending, as
// during a frame.
void BM_StoreSetInt(benchmark::State& state) {
    ScratchProfile profile;
    core::SaveStore store(profile.path);
    fill(store);
    store.EndFrame();
    std::int32_t coins = 0;
    for (auto _ : state) store.SetInt("Coins", ++coins);
    state.counters["persistent"] = store.IsPersistent() ? 1 : 0;
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetString(benchmark::State& state) {
    ScratchProfile profile;
    core::SaveStore store(profile.path);
    fill(store);
    store.EndFrame();
    const char* names[] = {"Player", "Racer"};
    int i = 0;
    for (auto _ : state) store.SetString("PlayerName", names[++i & 1]);
}
BENCHMARK(BM_StoreSetString);

// EndFrame with nothing changed: what almost every frame costs.
void BM_StoreEndFrameIdle(benchmark::State& state) {
    ScratchProfile profile;
    core::SaveStore store(profile.path);
    fill(store);
    store.EndFrame();
    for (auto _ : state) benchmark::DoNotOptimize(store.EndFrame());
}
BENCHMARK(BM_StoreEndFrameIdle);

// 100 changed keys set and committed in one EndFrame, to a file on disk.
void BM_StoreEndFrame100Keys(benchmark::State& state) {
    ScratchProfile profile;
    core::SaveStore store(profile.path);
    fill(store);
    store.EndFrame();
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int level = 0; level < 100; ++level)
            store.SetFloat(core::Key("TimeRecordLevel", level), static_cast<float>(round + level));
        if (!store.EndFrame()) state.SkipWithError("commit failed");
    }
    state.counters["persistent"] = store.IsPersistent() ? 1 : 0;
}
BENCHMARK(BM_StoreEndFrame100Keys)->Unit(benchmark::kMicrosecond);

void BM_StoreFlush100Keys(benchmark::State& state) {
    ScratchProfile profile;
    core::SaveStore store(profile.path);
    fill(store);
    store.Flush();
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int level = 0; level < 100; ++level)
            store.SetFloat(core::Key("TimeRecordLevel", level), static_cast<float>(round + level));
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_StoreFlush100Keys)->Unit(benchmark::kMicrosecond);

void BM_KeyFormation(benchmark::State& state) {
    int car = 0;
    for (auto _ : state) {
        core::Key key = core::CarItemKey(car, "TopDecal", car + 7);
        benchmark::DoNotOptimize(key.view().data());
        car = (car + 1) & 31;
    }
}
BENCHMARK(BM_KeyFormation);

void BM_TimeText(benchmark::State& state) {
    float t = 83.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::TimeText(t));
        t += 0.016f;
    }
}
BENCHMARK(BM_TimeText);

} // namespace
