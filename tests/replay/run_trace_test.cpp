/*
 * Checks how a run's positions, one per physics step, become speeds per 2 m stretch of track, and
 * how that trace is written to bytes and read back. Drive makes the positions from chosen speeds,
 * so the expected figures can be worked out by hand. The damage test changes single header fields
 * of a good encoding and expects each result to be refused with a message.
 */
#include "replay/RunTrace.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace {

using game::Frame;
using game::RunTrace;

constexpr float kStep = 0.02f;

// x of each physics step from speeds in m/s, one entry per step.
std::vector<Frame> Drive(const std::vector<float>& metresPerSecond) {
    std::vector<Frame> frames;
    // Starts away from 0, so distance has to be measured from the first frame and not taken from x
    // itself.
    float x = 5.0f;
    for (float v : metresPerSecond) {
        // The position is stored before the move, so n speeds give n frames but only n - 1 visible
        // moves.
        frames.emplace_back(x, 0.0f, 0.0f);
        x += v * kStep;
    }
    return frames;
}

std::vector<float> Steps(int n, float v) { return std::vector<float>(size_t(n), v); }

TEST(RunTrace, SpeedByStretchOfTrack) {
    // 10 m/s for 4 s (40 m), stopped for 1 s, 20 m/s for 1 s (20 m).
    std::vector<float> v = Steps(200, 10.0f);
    // The 51st fast step is never seen as a move: 50 moves of 0.4 m make the 20 m.
    const std::vector<float> stop = Steps(50, 0.0f), fast = Steps(51, 20.0f);
    v.insert(v.end(), stop.begin(), stop.end());
    v.insert(v.end(), fast.begin(), fast.end());
    const RunTrace t = RunTrace::FromFrames(Drive(v), kStep, 6.0f);
    ASSERT_EQ(t.speeds.size(), 30u);  // 60 m in 2 m stretches
    EXPECT_EQ(t.seconds, 6.0f);
    EXPECT_NEAR(t.SpeedKmh(0), 36.0f, 0.1f);
    // Stretch 10 covers 20 to 22 m, still at 10 m/s, which is 36 km/h.
    EXPECT_NEAR(t.SpeedKmh(10), 36.0f, 0.1f);
    // The stretch after the stop holds the stop's second: 2 m in 1.1 s.
    EXPECT_NEAR(t.SpeedKmh(20), 2.0f / 1.1f * 3.6f, 0.1f);
    EXPECT_NEAR(t.SpeedKmh(25), 72.0f, 0.1f);
    EXPECT_FLOAT_EQ(t.Length(), 60.0f);
}

TEST(RunTrace, NoRunNoTrace) {
    EXPECT_TRUE(RunTrace::FromFrames({}, kStep, 0.0f).empty());
    // A single frame has no move, so there is no distance to divide into stretches.
    EXPECT_TRUE(RunTrace::FromFrames(Drive(Steps(1, 10.0f)), kStep, 0.0f).empty());
    EXPECT_TRUE(RunTrace::FromFrames(Drive(Steps(100, -5.0f)), kStep, 2.0f).empty()) << "went backwards only";
}

TEST(RunTrace, FileFormRoundTrips) {
    const RunTrace t = RunTrace::FromFrames(Drive(Steps(500, 12.5f)), kStep, 10.0f);
    const std::vector<std::uint8_t> bytes = t.Encode();
    // A header of 20 bytes, then two bytes for each speed.
    EXPECT_EQ(bytes.size(), 20u + 2u * t.speeds.size());
    std::string error;
    const auto back = RunTrace::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->speeds, t.speeds);
    EXPECT_EQ(back->seconds, t.seconds);
    EXPECT_EQ(back->binMetres, t.binMetres);
}

TEST(RunTrace, DamagedFilesAreRefused) {
    RunTrace t;
    t.seconds = 30.0f;
    t.speeds = {100, 200, 300};
    const std::vector<std::uint8_t> good = t.Encode();
    auto with = [&](size_t at, std::uint32_t value, size_t width) {
        std::vector<std::uint8_t> b = good;
        // Writes the lowest byte first. For example, with(16, 4, 4) puts 4, 0, 0, 0 at offset 16,
        // claiming four speeds where three follow.
        for (size_t i = 0; i < width; ++i) b[at + i] = std::uint8_t(value >> (8 * i));
        return b;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"a replay, not a trace", with(0, 0x00000100, 4)},
        {"newer version", with(4, 2, 1)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"one byte more", [&] { auto b = good; b.push_back(0); return b; }()},
        {"count larger than the file", with(16, 4, 4)},
        {"huge count", with(16, 0xffffffffu, 4)},
        {"stretch of 0 m", with(8, 0, 4)},
        {"stretch not a number", with(8, std::bit_cast<std::uint32_t>(std::nanf("")), 4)},
        {"negative time", with(12, std::bit_cast<std::uint32_t>(-1.0f), 4)},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a message from the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(RunTrace::Decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
