// What the car sound, the rain and the interface do every frame must not touch
// the heap once the clips are uploaded. This program's operator new counts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

// All kept out of line, so the compiler does not see malloc() meet a delete-expression.
[[gnu::noinline]] void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using audiotest::AudioBackendTest;
using audiotest::Backend;

class AudioAllocationTest : public AudioBackendTest {};

TEST_P(AudioAllocationTest, FrameWorkDoesNotAllocate) {
    auto loop = audiotest::Tone(1.0f);
    auto hit = audiotest::Tone(0.2f);
    eng::AudioGroup& sfx = device.Group("SFX");
    eng::AudioSource engine(device), hits(device);
    engine.SetGroup(&sfx);
    engine.SetClip(loop);
    engine.SetLoop(true);
    engine.Play();
    hits.PlayOneShot(hit);  // uploads the clip and makes the voices' names
    device.Update(0.3f);

    gAllocations = 0;
    gCounting = true;
    for (int frame = 0; frame < 200; ++frame) {
        engine.SetPitch(1.0f + 0.002f * float(frame % 100));
        engine.SetVolume(0.5f + 0.001f * float(frame % 100));
        if (frame % 7 == 0) hits.PlayOneShot(hit, 0.8f);
        if (frame % 50 == 0) {
            engine.Pause();
            engine.UnPause();
            sfx.SetVolume(frame % 100 == 0 ? 0.5f : 1.0f);
        }
        device.Update(1.0f / 60.0f);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_TRUE(engine.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioAllocationTest, testing::Values(Backend::OpenAL, Backend::Silent),
                         audiotest::BackendName);

} // namespace
