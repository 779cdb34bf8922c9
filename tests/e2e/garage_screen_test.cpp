// The garage's own view played by the game program: the car card follows the
// arrows, and a developer run's menu leaves the arrows free, folded or open.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <string>
#include <vector>

namespace {

class GarageScreen : public gamerun::ProfileTest {
protected:
    GarageScreen() : ProfileTest("garage_screen") {}
};

} // namespace

// Every click goes through the same hit test as the mouse: a button under the
// developer menu would fail the run.
TEST_F(GarageScreen, TheArrowsStayFreeUnderTheDeveloperMenuAndTheCardFollowsThem) {
    std::vector<std::string> script = {"prefs set NextAds int 0", "prefs set askRate int 1", "prefs set askVKjoin int 1"};
    gamerun::Append(script, gamerun::IntoTheGarage());
    gamerun::Append(script, {"text StatEngineValue", "click NextCarButton", "text StatEngineValue", "click DevToggle",
                             "active DevList", "click NextCarButton", "click PrevCarButton", "text CarClassText",
                             "click DevToggle", "active DevList"});
    const gamerun::Output out = gamerun::Crestline(profile, script, gamerun::Extra("--developer"));
    ASSERT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.Line("StatEngineValue"), "95 km/h");
    EXPECT_EQ(out.Line("StatEngineValue", 1), "90 km/h");
    EXPECT_EQ(out.Get("DevList"), "1");
    EXPECT_EQ(out.Line("CarClassText"), "Starter class");
    EXPECT_EQ(out.Get("DevList", 1), "0");
}
