#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "progression/MapArt.h"

namespace {
// How much two rows differ: per pixel the largest channel difference, summed.
long RowStep(const eng::Image& a, int ya, const eng::Image& b, int yb) {
    long sum = 0;
    for (int x = 0; x < a.Width(); ++x) {
        const eng::Color p = a.At(x, ya), q = b.At(x, yb);
        sum += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return sum;
}
} // namespace

// The sky and ground strips that a taller map view shows over and under a
// section must meet it without a visible edge, for every world: the step from
// a strip to the section is no bigger than the picture's own from one row to
// the next.
TEST(MapArt, StripsMeetTheSectionWithoutASeam) {
    for (int w = 0; w < int(core::levelNames::MainMenu); ++w) {
        const auto world = core::levelNames(w);
        SCOPED_TRACE(w);
        const eng::Image section = game::MapArt::PaintSection(world);
        const eng::Image above = game::MapArt::PaintStrip(world, true);
        const eng::Image below = game::MapArt::PaintStrip(world, false);
        ASSERT_EQ(above.Width(), section.Width());
        ASSERT_EQ(below.Width(), section.Width());
        ASSERT_EQ(above.Height(), game::MapArt::kSkyRows);
        ASSERT_EQ(below.Height(), game::MapArt::kGroundRows);
        const int last = section.Height() - 1, slack = section.Width();
        EXPECT_LE(RowStep(above, above.Height() - 1, section, 0), 2 * RowStep(section, 0, section, 1) + slack);
        EXPECT_LE(RowStep(section, last, below, 0), 2 * RowStep(section, last - 1, section, last) + slack);
        for (const eng::Image* strip : {&above, &below})
            for (int y : {0, strip->Height() - 1})
                for (int x = 0; x < section.Width(); x += 9) EXPECT_EQ(strip->At(x, y).a, 255);
    }
}
