#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "world/TrackLine.h"

using game::TrackLine;
using game::TrackSegment;

namespace {

TrackSegment Seg(std::string kind) {
    TrackSegment s;
    s.kind = std::move(kind);
    return s;
}

// The largest jump between neighbouring points, and whether x ever runs back.
struct Shape {
    float maxGap = 0.0f;
    bool monotonic = true;
};
Shape Inspect(const TrackLine& line) {
    Shape s;
    const auto& p = line.points();
    for (std::size_t i = 1; i < p.size(); ++i) {
        s.maxGap = std::max(s.maxGap, std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y));
        if (p[i].x < p[i - 1].x) s.monotonic = false;
    }
    return s;
}

} // namespace

// Every kind of piece: where it ends, relative to where it starts.
TEST(TrackLine, EachKindEndsWhereItShould) {
    struct Case {
        const char* name;
        TrackSegment seg;
        float dx, dy;
    };
    auto flat = Seg("flat");
    flat.length = 30;
    auto hills = Seg("hills");
    hills.amplitude = 3;
    hills.wavelength = 20;
    hills.count = 3;
    auto bumps = Seg("bumps");
    bumps.amplitude = 0.3f;
    bumps.wavelength = 2;
    bumps.count = 5;
    auto climb = Seg("climb");
    climb.length = 20;
    climb.height = 8;
    auto descent = Seg("descent");
    descent.length = 25;
    descent.height = 6;
    auto ramp = Seg("ramp");
    ramp.length = 10;
    ramp.height = 3;
    ramp.gap = 8;
    ramp.landing = 12;
    auto kicker = Seg("ramp");
    kicker.length = 10;
    kicker.height = 2;
    auto points = Seg("points");
    points.points = {{2, 0.5f}, {5, 1.0f}, {9, -0.5f}};
    const Case cases[] = {{"flat", flat, 30, 0},       {"hills", hills, 60, 0},   {"bumps", bumps, 10, 0},
                          {"climb", climb, 20, 8},     {"descent", descent, 25, -6}, {"ramp with gap", ramp, 30, 0},
                          {"ramp without gap", kicker, 20, 0}, {"points", points, 9, -0.5f}};
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        TrackSegment one[] = {c.seg};
        TrackLine line = TrackLine::Build({5.0f, 2.0f}, one, 0.5f, &errors);
        EXPECT_TRUE(errors.empty()) << c.name;
        EXPECT_FLOAT_EQ(line.points().front().x, 5.0f) << c.name;
        EXPECT_FLOAT_EQ(line.points().front().y, 2.0f) << c.name;
        EXPECT_NEAR(line.points().back().x, 5.0f + c.dx, 1e-3f) << c.name;
        EXPECT_NEAR(line.points().back().y, 2.0f + c.dy, 1e-3f) << c.name;
        EXPECT_TRUE(Inspect(line).monotonic) << c.name;
        ASSERT_EQ(line.stretches().size(), 1u) << c.name;
    }
}

TEST(TrackLine, PiecesJoinWithoutGaps) {
    std::vector<TrackSegment> segs;
    for (const char* k : {"flat", "hills", "climb", "bumps", "descent", "ramp", "flat"}) segs.push_back(Seg(k));
    segs[5].height = 2.0f;  // a ramp needs a height
    TrackLine line = TrackLine::Build({0, 0}, segs, 0.5f);
    ASSERT_EQ(line.stretches().size(), segs.size());
    for (std::size_t i = 1; i < line.stretches().size(); ++i) {
        const auto& prev = line.stretches()[i - 1];
        const auto& next = line.stretches()[i];
        EXPECT_EQ(prev.last, next.first) << "piece " << i << " starts where piece " << i - 1 << " ends";
        EXPECT_FLOAT_EQ(prev.x1, next.x0);
    }
    Shape s = Inspect(line);
    EXPECT_TRUE(s.monotonic);
    // Curves are sampled finely; only flat stretches take longer strides.
    EXPECT_LE(s.maxGap, 4.0f + 1e-3f);
}

TEST(TrackLine, HillsReachTheirAmplitudeAndComeBack) {
    TrackSegment hills = Seg("hills");
    hills.amplitude = 2.5f;
    hills.wavelength = 30;
    hills.count = 2;
    TrackSegment one[] = {hills};
    TrackLine line = TrackLine::Build({0, 1}, one, 0.25f);
    EXPECT_NEAR(line.HeightAt(15.0f), 3.5f, 0.01f);   // first crest
    EXPECT_NEAR(line.HeightAt(30.0f), 1.0f, 0.01f);   // the trough between
    EXPECT_NEAR(line.HeightAt(45.0f), 3.5f, 0.01f);
    EXPECT_NEAR(line.NormalAt(15.0f).y, 1.0f, 1e-3f);  // level on the crest
}

TEST(TrackLine, JumpLeavesAPitBetweenLipAndLanding) {
    TrackSegment ramp = Seg("ramp");
    ramp.length = 10;
    ramp.height = 3;
    ramp.gap = 8;
    ramp.depth = 5;
    ramp.landing = 12;
    TrackSegment one[] = {ramp};
    TrackLine line = TrackLine::Build({0, 0}, one, 0.5f);
    ASSERT_EQ(line.gaps().size(), 1u);
    EXPECT_FLOAT_EQ(line.gaps()[0].x0, 10.0f);
    EXPECT_FLOAT_EQ(line.gaps()[0].x1, 18.0f);
    EXPECT_NEAR(line.HeightAt(9.99f), 3.0f, 0.02f);   // the lip
    EXPECT_NEAR(line.HeightAt(14.0f), -5.0f, 1e-3f);  // the pit floor
    EXPECT_NEAR(line.HeightAt(18.0f), 3.0f, 1e-3f);   // the landing starts as high as the lip
    EXPECT_TRUE(line.InGap(14.0f));
    EXPECT_FALSE(line.InGap(25.0f));
}

TEST(TrackLine, BadPiecesAreSkippedAndTheRestStillJoins) {
    std::vector<TrackSegment> segs;
    segs.push_back(Seg("flat"));
    TrackSegment bad = Seg("loop");
    segs.push_back(bad);
    TrackSegment negative = Seg("flat");
    negative.length = -5;
    segs.push_back(negative);
    TrackSegment huge = Seg("hills");
    huge.count = 1000000000;  // a damaged file must not make a billion points
    segs.push_back(huge);
    TrackSegment noHeight = Seg("ramp");
    segs.push_back(noHeight);
    TrackSegment back = Seg("points");
    back.points = {{2, 0}, {1, 1}, {3, 0}};
    segs.push_back(back);
    TrackSegment nan = Seg("climb");
    nan.height = std::nanf("");
    segs.push_back(nan);
    segs.push_back(Seg("flat"));
    std::vector<std::string> errors;
    TrackLine line = TrackLine::Build({0, 0}, segs, 0.5f, &errors);
    EXPECT_EQ(errors.size(), 6u);
    // Two flats of 20 m and the first good point of the broken points piece.
    EXPECT_NEAR(line.maxX(), 42.0f, 1e-3f);
    EXPECT_TRUE(Inspect(line).monotonic);
    for (const std::string& e : errors) EXPECT_NE(e.find("segment "), std::string::npos) << e;
}

TEST(TrackLine, EmptyOrOddInputStillGivesAUsableLine) {
    TrackLine none = TrackLine::Build({std::nanf(""), 0}, {}, std::nanf(""));
    EXPECT_FALSE(none.empty());
    EXPECT_FLOAT_EQ(none.HeightAt(-100.0f), 0.0f);
    const eng::Vec2 pts[] = {{0, 1}, {4, 2}, {3, 9}, {8, 0}};  // one point runs back
    TrackLine given = TrackLine::FromPoints(pts);
    EXPECT_EQ(given.points().size(), 3u);
    EXPECT_NEAR(given.HeightAt(2.0f), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(given.HeightAt(100.0f), 0.0f);  // the end height beyond the end
}

TEST(TrackLine, ExtendAddsFlatGroundAtBothEnds) {
    TrackSegment climb = Seg("climb");
    climb.length = 10;
    climb.height = 4;
    TrackSegment one[] = {climb};
    TrackLine line = TrackLine::Build({0, 1}, one, 0.5f);
    line.Extend(20, 30);
    EXPECT_FLOAT_EQ(line.minX(), -20.0f);
    EXPECT_FLOAT_EQ(line.maxX(), 40.0f);
    EXPECT_FLOAT_EQ(line.HeightAt(-10.0f), 1.0f);
    EXPECT_FLOAT_EQ(line.HeightAt(35.0f), 5.0f);
    // The piece's own stretch still points at its own points.
    EXPECT_FLOAT_EQ(line.points()[line.stretches()[0].first].x, 0.0f);
}
