#include "replay/RunStrip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/render/Image.h"

namespace {

// The shared picture: its size, the run's line in the chart on the right in
// the run's colour, and a clear error where it cannot be written.
TEST(RunStrip, DrawsTheRunsChartAndTime) {
    game::RunTrace run;
    run.seconds = 49.66f;
    for (int i = 0; i < 300; ++i) run.speeds.push_back(std::uint16_t(300 + (i % 50) * 10));
    const auto png = std::filesystem::temp_directory_path() / ("crest_strip_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(game::RunStrip::Save(run, "Level 1", png, error)) << error;
    eng::Image image;
    ASSERT_TRUE(image.Load(png, &error)) << error;
    std::filesystem::remove(png);
    EXPECT_EQ(image.Width(), game::RunStrip::kWidth);
    EXPECT_EQ(image.Height(), game::RunStrip::kHeight);
    int orange = 0, bright = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const eng::Color c = image.At(x, y);
            if (x > 240 && c.r > 200 && c.g > 140 && c.g < 220 && c.b < 120) ++orange;  // the line
            if (x < 240 && c.r > 230 && c.g > 230 && c.b > 230) ++bright;                // the time
        }
    EXPECT_GT(orange, 300);
    EXPECT_GT(bright, 300);

    // A folder where the picture should go.
    EXPECT_FALSE(game::RunStrip::Save(run, "Level 1", std::filesystem::temp_directory_path(), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
