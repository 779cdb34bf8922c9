#include <gtest/gtest.h>

#include "vehicle/Autopilot.h"

// What the autopilot does in typical states; the whole-level runs show it drives.
TEST(Autopilot, Decisions) {
    struct Case {
        float pitch, spin;
        bool grounded;
        float gasMin, gasMax, tiltMin, tiltMax;
    } cases[] = {
        {0, 0, true, 1, 1, 0, 0},          // level on the ground: full gas
        {20, 0, true, 1, 1, 0, 0},         // climbing a hill
        {45, 30, true, 0, 0, 0, 0},        // rising wheelie: lift off
        {70, 0, true, -1, -0.1f, 0, 0},    // about to flip backwards: brake the wheels
        {30, 0, false, 0.1f, 1, -1, -0.5f}, // nose up in the air: tilt forward
        {-40, 0, false, 0.1f, 1, 0.5f, 1},  // nose down in the air: tilt back
        {-4, 0, false, 0.1f, 1, -0.05f, 0.05f}, // level in the air: hold
    };
    for (const Case& c : cases) {
        float gas = 0, tilt = 0;
        game::Autopilot::Decide(c.pitch, c.spin, c.grounded, gas, tilt);
        EXPECT_GE(gas, c.gasMin) << c.pitch << " " << c.grounded;
        EXPECT_LE(gas, c.gasMax) << c.pitch << " " << c.grounded;
        EXPECT_GE(tilt, c.tiltMin) << c.pitch << " " << c.grounded;
        EXPECT_LE(tilt, c.tiltMax) << c.pitch << " " << c.grounded;
    }
}
