#include "replay/SplitByDistance.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "replay/GhostSplit.h"

namespace {

using game::Frame;

std::vector<Frame> Ghost(std::initializer_list<float> xs) {
    std::vector<Frame> frames;
    for (float x : xs) frames.emplace_back(x, 0.0f, 0.0f);
    return frames;
}

constexpr float kStep = 0.5f;  // seconds between samples, round for the table

// The stored run's time at a point, by the furthest point it had reached, and
// a run's split there.
TEST(SplitByDistance, TimeAndSplitByDistance) {
    const struct {
        const char* name;
        std::vector<Frame> ghost;
        float x, elapsed;
        std::optional<float> time, split;
    } cases[] = {
        {"steady, on a sample", Ghost({0, 1, 2, 3, 4}), 2.0f, 0.8f, 1.0f, -0.2f},
        {"steady, between samples", Ghost({0, 1, 2, 3, 4}), 2.5f, 1.25f, 1.25f, 0.0f},
        {"behind", Ghost({0, 1, 2, 3, 4}), 1.0f, 1.5f, 0.5f, 1.0f},
        {"before the first sample", Ghost({10, 11, 12}), 4.0f, 0.0f, 0.0f, 0.0f},
        {"at the first sample", Ghost({10, 11, 12}), 10.0f, 0.25f, 0.0f, 0.25f},
        // Stopped from 0.5 s to 1.5 s at x 1: the next metre is reached after the stop.
        {"ghost stops, at the stop", Ghost({0, 1, 1, 1, 2}), 1.0f, 0.4f, 0.5f, -0.1f},
        {"ghost stops, past the stop", Ghost({0, 1, 1, 1, 2}), 1.5f, 1.0f, 1.75f, -0.75f},
        // Rolled back from 2 to 0.5 and drove on: x 1.5 counts from the first pass,
        // x 2.5 only once it is past 2 again.
        {"ghost reverses, a point passed before", Ghost({0, 1, 2, 1, 0.5f, 1.5f, 2.5f, 3}), 1.5f, 1.0f, 0.75f, 0.25f},
        {"ghost reverses, beyond its turning point", Ghost({0, 1, 2, 1, 0.5f, 1.5f, 2.5f, 3}), 2.25f, 2.0f, 2.875f, -0.875f},
        {"ghost out of samples", Ghost({0, 1, 2}), 2.5f, 1.0f, std::nullopt, std::nullopt},
        {"ghost's last point", Ghost({0, 1, 2}), 2.0f, 1.0f, 1.0f, 0.0f},
        {"no ghost", {}, 1.0f, 1.0f, std::nullopt, std::nullopt},
        {"one sample", Ghost({3}), 3.0f, 0.5f, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::SplitByDistance split;
        split.Build(c.ghost, kStep);
        const std::optional<float> time = split.TimeAt(c.x), s = split.Split(c.x, c.elapsed);
        ASSERT_EQ(time.has_value(), c.time.has_value());
        ASSERT_EQ(s.has_value(), c.split.has_value());
        if (time) {
            EXPECT_FLOAT_EQ(*time, *c.time);
        }
        if (s) {
            EXPECT_NEAR(*s, *c.split, 1e-5f);
        }
    }
}

TEST(SplitByDistance, NotANumberIsNoSplit) {
    game::SplitByDistance split;
    split.Build(Ghost({0, 1, 2}), kStep);
    EXPECT_FALSE(split.TimeAt(std::numeric_limits<float>::quiet_NaN()));
}

TEST(GhostSplit, LabelText) {
    const struct {
        float split;
        const char* text;
    } cases[] = {
        {-0.42f, "\xE2\x88\x92" "0.42"}, {1.1f, "+1.10"}, {0.004f, "0.00"}, {-0.004f, "0.00"},
        {0.006f, "+0.01"}, {-12.346f, "\xE2\x88\x92" "12.35"}, {125.0f, "+125.00"},
    };
    for (const auto& c : cases) {
        char text[24];
        const int n = game::GhostSplit::Format(c.split, text, int(sizeof text));
        EXPECT_EQ(std::string(text, size_t(n)), c.text) << c.split;
    }
}

} // namespace
