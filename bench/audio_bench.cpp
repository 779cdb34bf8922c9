// Sound synthesis at start-up and the audio device's per-frame work.
// Run with --benchmark_repetitions=N to see the spread; the median is what counts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"

namespace {

void BM_BuildDefaultClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        auto clips = eng::SoundSynth::BuildDefaultClips();
        samples = 0;
        for (const auto& [name, clip] : clips) samples += clip->SampleCount();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_BuildDefaultClips)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GarageMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::SoundSynth::GarageMusic());
}
BENCHMARK(BM_GarageMusic)->Unit(benchmark::kMillisecond);

void BM_EngineLoops(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::SoundSynth::EngineIdle());
        benchmark::DoNotOptimize(eng::SoundSynth::EngineLow());
        benchmark::DoNotOptimize(eng::SoundSynth::EngineHigh());
    }
}
BENCHMARK(BM_EngineLoops)->Unit(benchmark::kMillisecond);

// One frame of a busy race: 24 looping sources (engine, rain, props) and a few
// one-shots, on the OpenAL null driver (arg 1) or the silent device (arg 0).
void BM_DeviceUpdate(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    eng::Log::SetQuiet(true);
    eng::AudioDevice device;
    eng::AudioDeviceConfig config;
    config.headless = state.range(0) == 0;
    device.Open(config);
    auto loop = eng::SoundSynth::EngineLow();
    auto hit = eng::SoundSynth::HitSmall();
    std::vector<std::unique_ptr<eng::AudioSource>> sources;
    for (int i = 0; i < 24; ++i) {
        sources.push_back(std::make_unique<eng::AudioSource>(device));
        sources.back()->SetClip(loop);
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) sources[std::size_t(frame / 10 % 24)]->PlayOneShot(hit);
        sources[0]->SetPitch(1.0f + 0.001f * float(frame % 100));
        device.Update(1.0f / 60.0f);
    }
    eng::Log::SetQuiet(false);
}
BENCHMARK(BM_DeviceUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
