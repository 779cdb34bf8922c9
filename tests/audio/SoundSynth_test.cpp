#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/SoundSynth.h"

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::SoundSynth;

namespace {

// Built once: every test here only reads the clips.
const SoundSynth::ClipTable& Clips() {
    static const SoundSynth::ClipTable clips = SoundSynth::BuildDefaultClips();
    return clips;
}

float Peak(const AudioClip& c) {
    int m = 0;
    for (std::int16_t s : c.Samples()) m = std::max(m, std::abs(int(s)));
    return float(m) / 32767.0f;
}

float Rms(const AudioClip& c) {
    double sum = 0.0;
    for (std::int16_t s : c.Samples()) sum += double(s) * s;
    return float(std::sqrt(sum / double(c.SampleCount())) / 32767.0);
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(q * double(v.size() - 1))];
}

// A loop wraps cleanly when the jump from its last sample to its first, and the
// bend there, are no larger than what happens inside it all the time (the
// 99.9th percentile of the steps and second differences between samples).
::testing::AssertionResult WrapsSeamlessly(std::span<const std::int16_t> s) {
    const std::size_t n = s.size();
    std::vector<double> steps, bends;
    for (std::size_t i = 0; i + 1 < n; ++i) steps.push_back(std::fabs(double(s[i + 1]) - s[i]));
    for (std::size_t i = 0; i + 2 < n; ++i) bends.push_back(std::fabs(double(s[i + 2]) - 2.0 * s[i + 1] + s[i]));
    const double step = std::fabs(double(s[0]) - s[n - 1]);
    const double bend = std::max(std::fabs(double(s[0]) - 2.0 * s[n - 1] + s[n - 2]),
                                 std::fabs(double(s[1]) - 2.0 * s[0] + s[n - 1]));
    const double stepLimit = Quantile(steps, 0.999), bendLimit = Quantile(bends, 0.999);
    if (step <= stepLimit && bend <= bendLimit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wrap step " << step << " (inside: " << stepLimit << "), bend " << bend
                                         << " (inside: " << bendLimit << ")";
}

// Frequency from zero crossings, for clean tones.
float CrossingHz(const AudioClip& c, float from, float to) {
    const auto s = c.Samples();
    const std::size_t a = std::size_t(from * c.SampleRate()), b = std::size_t(to * c.SampleRate());
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return float(crossings) / 2.0f / (to - from);
}

// Lag (in samples) with the strongest self-similarity, for buzzy tones.
int BestLag(const AudioClip& c, int minLag, int maxLag) {
    const auto s = c.Samples();
    const int window = 8192;
    int best = minLag;
    double bestScore = -1e300;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double score = 0.0;
        for (int i = 0; i < window; ++i) score += double(s[std::size_t(i)]) * s[std::size_t(i + lag)];
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loop;
};

const Expected kExpected[] = {
    {"StartBeep", 0.1f, 0.25f, false},   {"StartTone", 0.4f, 1.0f, false},    {"Refuel", 0.8f, 1.6f, false},
    {"HitSmall", 0.15f, 0.4f, false},    {"HitNormal", 0.3f, 0.6f, false},    {"HitBig", 0.5f, 1.0f, false},
    {"ResultJingle", 1.0f, 2.5f, false}, {"CoinTick", 0.03f, 0.12f, false},   {"Click", 0.01f, 0.06f, false},
    {"SprayPaint", 0.3f, 1.2f, false},   {"SprayShake", 0.3f, 1.0f, false},   {"BuyCar", 0.5f, 1.5f, false},
    {"BuyUpgrade", 0.4f, 1.2f, false},   {"EngineIdle", 0.5f, 2.0f, true},    {"EngineLow", 0.5f, 2.0f, true},
    {"EngineHigh", 0.5f, 2.0f, true},    {"Rain", 2.0f, 6.0f, true},          {"Wind", 4.0f, 10.0f, true},
    {"Waterfall", 2.0f, 6.0f, true},     {"GarageMusic", 6.0f, 20.0f, true},  {"CarEngineIdle", 0.5f, 2.0f, true},
    {"CarEngineLow", 0.5f, 2.0f, true},  {"CarEngineHigh", 0.5f, 2.0f, true},  {"RaceMusic", 5.0f, 12.0f, true},
    {"Harbour", 3.0f, 7.0f, true},
};

TEST(SoundSynth, EveryDefaultClipIsThereUnderItsName) {
    EXPECT_EQ(Clips().size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        auto it = Clips().find(e.name);
        ASSERT_NE(it, Clips().end()) << e.name;
        EXPECT_EQ(it->second->Name(), e.name);
        EXPECT_EQ(it->second->SampleRate(), SoundSynth::kSampleRate);
    }
}

TEST(SoundSynth, ClipsHaveTheirLengthAndAPlausibleLevel) {
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        const AudioClip& c = *Clips().at(e.name);
        EXPECT_GE(c.Length(), e.minSeconds);
        EXPECT_LE(c.Length(), e.maxSeconds);
        EXPECT_GE(Peak(c), 0.3f) << "too quiet";
        EXPECT_LE(Peak(c), 0.95f) << "no headroom: would clip once mixed";
        EXPECT_GE(Rms(c), 0.03f) << "mostly silence";
    }
}

TEST(SoundSynth, OneShotsStartAndEndAtRest) {
    for (const Expected& e : kExpected) {
        if (e.loop) continue;
        SCOPED_TRACE(e.name);
        const auto s = Clips().at(e.name)->Samples();
        EXPECT_LE(std::abs(int(s.front())), 100);
        EXPECT_LE(std::abs(int(s.back())), 100);
    }
}

TEST(SoundSynth, LoopsWrapSeamlessly) {
    for (const Expected& e : kExpected) {
        if (!e.loop) continue;
        EXPECT_TRUE(WrapsSeamlessly(Clips().at(e.name)->Samples())) << e.name;
        double sum = 0.0;
        for (std::int16_t v : Clips().at(e.name)->Samples()) sum += v;
        EXPECT_LT(std::fabs(sum / double(Clips().at(e.name)->SampleCount())), 2.0) << e.name << ": no DC offset";
    }
}

TEST(SoundSynth, SeamCheckCatchesACutLoop) {
    // The same loops with their ends cut off at an arbitrary point must be caught.
    for (const auto& [name, cut] : {std::pair{"EngineIdle", 123}, {"EngineLow", 37}, {"GarageMusic", 1001}}) {
        const auto s = Clips().at(name)->Samples();
        EXPECT_FALSE(WrapsSeamlessly(s.first(s.size() - std::size_t(cut)))) << name;
    }
}

TEST(SoundSynth, EngineLoopsHoldWholePeriods) {
    // A loop made of whole periods has the same sample one period further on,
    // which includes the wrap: the buzz at the end continues into the start.
    for (const auto& [name, period] : {std::pair{"EngineIdle", 2000}, {"EngineLow", 800}, {"EngineHigh", 500}}) {
        const AudioClip& c = *Clips().at(name);
        EXPECT_EQ(c.SampleCount() % std::size_t(period), 0u) << name;
    }
    // And they rise in pitch from idle to high revs.
    const int idle = BestLag(*Clips().at("EngineIdle"), 120, 2200);
    const int low = BestLag(*Clips().at("EngineLow"), 120, 2200);
    const int high = BestLag(*Clips().at("EngineHigh"), 120, 2200);
    EXPECT_GT(idle, low);
    EXPECT_GT(low, high);
}

// How much the firings of an engine loop differ: the spread of the energy of
// each period relative to its mean.
float FiringSpread(const AudioClip& c, int period) {
    const auto s = c.Samples();
    std::vector<double> energy;
    for (std::size_t at = 0; at + std::size_t(period) <= s.size(); at += std::size_t(period)) {
        double e = 0.0;
        for (std::size_t i = at; i < at + std::size_t(period); ++i) e += double(s[i]) * s[i];
        energy.push_back(e);
    }
    double mean = 0.0, var = 0.0;
    for (double e : energy) mean += e / double(energy.size());
    for (double e : energy) var += (e - mean) * (e - mean) / double(energy.size());
    return float(std::sqrt(var) / mean);
}

TEST(SoundSynth, CarEngineFiresAtItsRateAndRoughensWithLoad) {
    struct Case {
        const char* name;
        int period;  // samples between firings at pitch 1
    };
    const Case cases[] = {{"CarEngineIdle", 1000}, {"CarEngineLow", 400}, {"CarEngineHigh", 250}};
    float lastSpread = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = *Clips().at(c.name);
        EXPECT_EQ(clip.SampleCount() % std::size_t(c.period), 0u);
        // The strongest self-similarity is one firing on (not a half or a
        // harmonic of the pipe), so the pitch heard is the firing rate.
        EXPECT_NEAR(BestLag(clip, c.period / 2 + 10, c.period * 3 / 2), c.period, 2);
        // No two firings alike, and less alike the more load.
        const float spread = FiringSpread(clip, c.period);
        EXPECT_GT(spread, 0.03f);
        EXPECT_GT(spread, lastSpread);
        lastSpread = spread;
    }
}

TEST(SoundSynth, StartBeepIsAnA5BlipAndTheStartToneIsHigherAndLonger) {
    const AudioClip& beep = *Clips().at("StartBeep");
    const AudioClip& tone = *Clips().at("StartTone");
    EXPECT_NEAR(CrossingHz(beep, 0.01f, 0.1f), 880.0f, 880.0f * 0.03f);
    EXPECT_GT(CrossingHz(tone, 0.01f, 0.3f), 1.5f * 880.0f);
    EXPECT_GT(tone.Length(), 2.0f * beep.Length());
}

TEST(SoundSynth, HarderImpactsAreLongerAndLouder) {
    const AudioClip& small = *Clips().at("HitSmall");
    const AudioClip& normal = *Clips().at("HitNormal");
    const AudioClip& big = *Clips().at("HitBig");
    EXPECT_LT(small.Length(), normal.Length());
    EXPECT_LT(normal.Length(), big.Length());
    EXPECT_LT(Peak(small), Peak(normal));
    EXPECT_LT(Peak(normal), Peak(big));
    // Out-of-range strengths are held to the ends of the scale.
    EXPECT_EQ(SoundSynth::Impact("x", 7.0f, 13)->SampleCount(), SoundSynth::Impact("y", 1.0f, 13)->SampleCount());
}

TEST(SoundSynth, RecipesAreDeterministic) {
    const auto again = SoundSynth::BuildDefaultClips();
    for (const auto& [name, clip] : Clips()) {
        const auto a = clip->Samples();
        const auto b = again.at(name)->Samples();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
    }
}

} // namespace

namespace {

// The game holds the deferred forms: each must be the recipe's clip exactly,
// length known before it is made, and made only when its samples are asked for.
TEST(SoundSynth, DeferredClipsAreTheRecipesMadeOnFirstNeed) {
    const auto deferred = SoundSynth::DeferredDefaultClips();
    ASSERT_EQ(deferred.size(), Clips().size());
    for (const auto& [name, eager] : Clips()) {
        ASSERT_TRUE(deferred.contains(name)) << name;
        const eng::AudioClip& d = *deferred.at(name);
        EXPECT_FALSE(d.IsMade()) << name;
        EXPECT_EQ(d.SampleCount(), eager->SampleCount()) << name;
        EXPECT_EQ(d.SampleRate(), eager->SampleRate()) << name;
        EXPECT_FLOAT_EQ(d.Length(), eager->Length()) << name;
        EXPECT_FALSE(d.IsMade()) << name << ": asking the length made it";
        const auto a = d.Samples();
        const auto b = eager->Samples();
        EXPECT_TRUE(d.IsMade()) << name;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << name;
    }
}

} // namespace
