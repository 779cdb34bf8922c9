#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(TextFormat, TimeText) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00:000"},
        {83.5f, "01:23:500"},
        {61.25f, "01:01:250"},
        {59.999f, "00:59:999"},
        {60.0f, "01:00:000"},
        {9.05f, "00:09:050"},
        {2.3f, "00:02:299"}, // 2.3f is 2.29999995: the game shows 299 too
        {100.2f, "01:40:199"},
        {599.75f, "09:59:750"},
        {7200.0f, "120:00:000"},
        {-0.5f, "-01:59:500"}, // the formula taken as it is
        {kNaN, "00:00:000"},
        {kInf, "00:00:000"},
        {-kInf, "00:00:000"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(TextFormat, TimeTextOfHugeValuesIsWellFormed) {
    for (float t : {1e9f, 3.4e38f, -3.4e38f, std::numeric_limits<float>::denorm_min()}) {
        const std::string text = core::TimeText(t);
        EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 2) << text;
    }
}

TEST(TextFormat, NumberTextN0) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {25000, "25,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {2.5, "3"}, // away from zero, unlike RoundHalfEven
        {3.5, "4"},
        {-2.5, "-3"},
        {0.5, "1"},
        {0.4, "0"},
        {-0.4, "0"}, // no "-0"
        {999.5, "1,000"},
        {1234.49, "1,234"},
        {1e20, "100,000,000,000,000,000,000"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::NumberText(c.value), c.text) << c.value;
}

TEST(TextFormat, NumberTextOfIntegers) {
    EXPECT_EQ(core::NumberText(0), "0");
    EXPECT_EQ(core::NumberText(1500), "1,500");
    EXPECT_EQ(core::NumberText(100000), "100,000");
    EXPECT_EQ(core::NumberText(std::numeric_limits<std::int32_t>::min()), "-2,147,483,648");
    EXPECT_EQ(core::NumberText(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(core::NumberText(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807");
    EXPECT_EQ(core::NumberText(1234.5f), "1,235");
}

TEST(TextFormat, RoundHalfEven) {
    const struct {
        float value;
        std::int32_t rounded;
    } cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {-3.5f, -4},
        {2.4999998f, 2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.0f, 0},
        {12.5f, 12},
        {8388609.0f, 8388609},
        {2147483520.0f, 2147483520}, // largest float below 2^31
        {-2147483648.0f, std::numeric_limits<std::int32_t>::min()},
        {2147483648.0f, std::numeric_limits<std::int32_t>::max()},
        {1e10f, std::numeric_limits<std::int32_t>::max()},
        {-1e10f, std::numeric_limits<std::int32_t>::min()},
        {kInf, std::numeric_limits<std::int32_t>::max()},
        {-kInf, std::numeric_limits<std::int32_t>::min()},
        {kNaN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::RoundHalfEven(c.value), c.rounded) << c.value;
}

} // namespace
