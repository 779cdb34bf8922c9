#include "platform/ui/LineChart.h"

#include <gtest/gtest.h>

namespace {

// Values land inside the padding, y up from the lower left; the ranges are the
// set ones or the largest values of the lines, and values outside them stay
// on the plot's edge.
TEST(LineChart, PlacesValuesInsideThePlot) {
    eng::LineChart chart;
    chart.padding = 10.0f;
    chart.lines.resize(2);
    chart.lines[0].points = {{0, 0}, {100, 40}};
    chart.lines[1].points = {{0, 10}, {80, 60}};
    const eng::Rect r{100, 50, 220, 120};
    const eng::Vec2 ranges = chart.Ranges();
    EXPECT_EQ(ranges.x, 100.0f);
    EXPECT_EQ(ranges.y, 60.0f);
    const struct {
        eng::Vec2 value, at;
    } cases[] = {
        {{0, 0}, {110, 160}},    {{100, 60}, {310, 60}},  {{50, 30}, {210, 110}},
        {{-5, -1}, {110, 160}},  {{500, 90}, {310, 60}},
    };
    for (const auto& c : cases) {
        const eng::Vec2 at = chart.Place(r, c.value, ranges);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.value.x << "," << c.value.y;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.value.x << "," << c.value.y;
    }
    chart.xRange = 200.0f;
    EXPECT_EQ(chart.Ranges().x, 200.0f);
    chart.lines.clear();
    chart.xRange = 0.0f;
    EXPECT_EQ(chart.Ranges().x, 1.0f) << "an empty chart still has a range";
}

} // namespace
