#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"

using eng::AudioClip;

namespace {

TEST(AudioClip, RefusesEmptyClipsAndOddSampleRates) {
    const struct {
        std::size_t samples;
        int rate;
        const char* error;
    } cases[] = {{0, 44100, "no samples"}, {10, 7999, "sample rate"}, {10, 192001, "sample rate"}, {10, -1, "sample rate"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::Create("bad", std::vector<std::int16_t>(c.samples), c.rate, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("'bad'"), std::string::npos) << "the error names the clip";
    }
}

TEST(AudioClip, LengthComesFromSamplesAndRate) {
    auto clip = AudioClip::Create("half", std::vector<std::int16_t>(11025), 22050);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "half");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->SampleCount(), 11025u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->BufferName(), 0u) << "not uploaded until a device plays it";
}

TEST(AudioClip, FloatSamplesAreClampedAndNanIsSilence) {
    const float in[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -7.0f, NAN, 1e-6f};
    const std::int16_t out[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
    auto clip = AudioClip::FromFloat("f", in, 8000);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->SampleCount(), std::size(out));
    for (std::size_t i = 0; i < std::size(out); ++i) EXPECT_EQ(clip->Samples()[i], out[i]) << in[i];
}

TEST(AudioClip, SavesAPlayableWaveFile) {
    const std::vector<std::int16_t> pcm = {0, 1000, -1000, 32767, -32768};
    auto clip = AudioClip::Create("w", pcm, 16000);
    const auto path = std::filesystem::temp_directory_path() / "crestline_audio_clip_test.wav";
    ASSERT_TRUE(clip->SaveWav(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 2 * pcm.size());
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);
    EXPECT_EQ(rate, 16000u);
    std::int16_t last = 0;
    std::memcpy(&last, bytes.data() + 44 + 8, 2);
    EXPECT_EQ(last, -32768);

    std::string error;
    EXPECT_FALSE(clip->SaveWav("/nonexistent-dir/x.wav", &error));
    EXPECT_NE(error.find("x.wav"), std::string::npos);
}

} // namespace

TEST(AudioClip, DeferredIsMadeOnceAndHeldToItsLength) {
    struct Case {
        std::size_t declared;
        std::vector<std::int16_t> made;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {3, {1, 2, 3}, {1, 2, 3}},
        {4, {1, 2}, {1, 2, 0, 0}},  // short: padded with silence
        {2, {1, 2, 3}, {1, 2}},     // long: cut
    };
    for (const Case& c : cases) {
        int calls = 0;
        auto clip = eng::AudioClip::Deferred("d", c.declared, 8000, [&] {
            ++calls;
            return c.made;
        });
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleCount(), c.declared);
        EXPECT_EQ(calls, 0);
        auto s = clip->Samples();
        clip->Samples();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(std::vector<std::int16_t>(s.begin(), s.end()), c.expected);
    }
    std::string error;
    EXPECT_EQ(eng::AudioClip::Deferred("none", 0, 8000, [] { return std::vector<std::int16_t>(); }, &error), nullptr);
    EXPECT_NE(error.find("no samples"), std::string::npos) << error;
    EXPECT_EQ(eng::AudioClip::Deferred("nomaker", 10, 8000, nullptr, &error), nullptr);
    EXPECT_EQ(eng::AudioClip::Deferred("rate", 10, 10, [] { return std::vector<std::int16_t>(); }, &error), nullptr);
}
