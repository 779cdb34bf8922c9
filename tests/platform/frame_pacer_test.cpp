// The frame cap of a windowed game: the display paces where vsync works, a
// sleep does where it does not.
#include <gtest/gtest.h>

#include "platform/FramePacer.h"

namespace {

struct PaceCase {
    const char* name;
    bool vsync;
    int refreshHz;
    int target;
    double frame;      // seconds each frame takes before any sleep
    double sleep;      // what the pacer asks for once it has judged
    bool displayPaces;
};

TEST(FramePacer, SleepsOnlyWhereTheDisplayDoesNotPace) {
    const PaceCase cases[] = {
        {"no vsync, quick frames: capped at 30", false, 60, 30, 0.002, 1.0 / 30 - 0.002, false},
        {"no vsync, quick frames: capped at 60", false, 60, 60, 0.002, 1.0 / 60 - 0.002, false},
        {"no vsync, slow frames: no sleep", false, 60, 60, 0.05, 0.0, false},
        {"vsync that blocks: the display paces", true, 60, 30, 1.0 / 60, 0.0, true},
        {"vsync at 144 Hz that blocks", true, 144, 60, 1.0 / 144, 0.0, true},
        {"vsync promised but ignored (virtual display): capped", true, 60, 60, 0.001, 1.0 / 60 - 0.001, false},
        {"unknown refresh counts as 60 Hz", true, 0, 30, 1.0 / 60, 0.0, true},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::FramePacer p;
        p.SetTarget(c.target);
        p.SetVsync(c.vsync, c.refreshHz);
        double sleep = 0.0;
        for (int i = 0; i < eng::FramePacer::kWindow; ++i) sleep = p.SleepAfter(c.frame);
        EXPECT_NEAR(sleep, c.sleep, 1e-9);
        EXPECT_EQ(p.DisplayPaces(), c.displayPaces);
    }
}

TEST(FramePacer, CapsUntilItHasSeenEnoughFramesAndOneStallDoesNotFlipIt) {
    eng::FramePacer p;
    p.SetTarget(60);
    p.SetVsync(true, 60);
    // Before the judgement the cap holds, so a first burst is never unbounded.
    EXPECT_GT(p.SleepAfter(0.001), 0.0);
    for (int i = 0; i < eng::FramePacer::kWindow; ++i) p.SleepAfter(1.0 / 60);
    ASSERT_TRUE(p.DisplayPaces());
    p.SleepAfter(0.0005); // one quick frame among paced ones
    EXPECT_TRUE(p.DisplayPaces());
    // A display that stops pacing (moved to a screen without vsync) is capped again.
    for (int i = 0; i < eng::FramePacer::kWindow; ++i) p.SleepAfter(0.001);
    EXPECT_FALSE(p.DisplayPaces());
    // Out-of-range targets are held to something that can be slept for.
    p.SetTarget(0);
    EXPECT_EQ(p.Target(), 1);
}

} // namespace
