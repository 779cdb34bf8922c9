// A new player's first minutes, played by the game program: boot, the
// tutorial driven by the autopilot through its tips to the finish, the
// garage asking for a name, and the next start going straight to the garage.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gamerun::Crestline;
using Session = gamerun::Output;

// Closes a tip window as a player does: a click at the centre of its button,
// through the same hit test as the mouse (a covered button fails the run).
void CloseTip(std::vector<std::string>& c, const std::string& window) {
    c.push_back("waitactive " + window + " 60");
    c.push_back("click " + window + "Button");
}

TEST(TutorialOnboarding, FirstStartPlaysTheTutorialAndAsksForAName) {
    const auto profile = gamerun::Scratch("tutorial");

    std::vector<std::string> c = {"waitscene Tutorial 10", "prefs get Tutorial"};
    CloseTip(c, "StartTip");
    c.push_back("autopilot on");
    for (const char* tip : {"TipAir", "TipFuel", "TipPit"}) CloseTip(c, tip);
    c.insert(c.end(), {"waitactive EndTip 60", "status", "prefs get CarLvl0", "click EndTipButton",
                       "waitscene MainMenu 10", "waitactive PlayerNameWindow 5",
                       "call PlayerNameTutorial InputField SetText Alex", "click PlayerNameTutorialButtonOK",
                       "frames 2", "prefs get Tutorial", "prefs get PlayerName", "prefs get CarLvl0", "prefs flush"});
    const Session first = Crestline(profile, c);
    ASSERT_EQ(first.status, 0) << first.text;
    EXPECT_EQ(first.values.front(), std::make_pair(std::string("Tutorial"), std::string(""))) << "a fresh profile";
    // The finish is reached by driving: the car stands past the tutorial's finish line.
    const size_t car = first.text.find("\"scene\": \"Tutorial\"");
    ASSERT_NE(car, std::string::npos) << first.text;
    const size_t x = first.text.find("\"x\": ", car);
    ASSERT_NE(x, std::string::npos);
    EXPECT_GT(std::stof(first.text.substr(x + 5)), 300.0f);
    EXPECT_EQ(first.Get("CarLvl0"), "3");
    EXPECT_EQ(first.values.back(), std::make_pair(std::string("CarLvl0"), std::string("3")));
    std::vector<std::string> tutorial;
    for (const auto& [k, v] : first.values)
        if (k == "Tutorial") tutorial.push_back(v);
    EXPECT_EQ(tutorial, (std::vector<std::string>{"", "1"}));
    EXPECT_EQ(first.Get("PlayerName"), "Alex");

    // The tips stop the game and let it go on again.
    EXPECT_EQ(first.text.find("\"timeScale\": 0.000"), std::string::npos) << "the game was left frozen";

    // The next start goes to the garage, which no longer asks.
    const Session second = Crestline(profile, {"waitscene MainMenu 10", "frames 5", "prefs get PlayerName",
                                           "click PlayerNameTutorialButtonOK"});
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.text.find("'PlayerNameTutorialButtonOK' is hidden"), std::string::npos) << second.text;
    EXPECT_EQ(second.Get("PlayerName"), "Alex");
    std::filesystem::remove_all(profile);
}

// The first tip's Continue answers the keyboard too, and nothing of the boot
// logo is left over it: Enter closes it, and after a new load of the tutorial
// Escape does; the clicks right after the tip shows reach the button.
TEST(TutorialOnboarding, TheFirstTipClosesByKeysAndByAClickAtOnce) {
    const auto profile = gamerun::Scratch("tips");
    const Session s = Crestline(profile, {"waitscene Tutorial 10", "waitactive StartTip 5", "key Return", "status",
                                          "load Tutorial", "waitscene Tutorial 5",
                                          "waitactive StartTip 5", "key Escape", "status",
                                          "load Tutorial", "waitscene Tutorial 5",
                                          "waitactive StartTip 5", "click StartTipButton", "status"});
    ASSERT_EQ(s.status, 0) << s.text;
    size_t at = 0, frozen = 0, running = 0;
    while ((at = s.text.find("\"timeScale\": ", at)) != std::string::npos) {
        at += 13;
        (s.text.compare(at, 5, "1.000") == 0 ? running : frozen) += 1;
    }
    EXPECT_EQ(running, 3u) << s.text;
    EXPECT_EQ(frozen, 0u) << s.text;
    std::filesystem::remove_all(profile);
}

// A scene loaded by hand while the boot logo shows stays: a new player's boot
// routing to the tutorial does not take it back.
TEST(TutorialOnboarding, ALoadDuringTheBootLogoStays) {
    const auto profile = gamerun::Scratch("bootload");
    const Session s = Crestline(profile, {"load TestTrack", "wait 3", "status"});
    ASSERT_EQ(s.status, 0) << s.text;
    EXPECT_NE(s.text.find("{\"scene\": \"TestTrack\""), std::string::npos) << s.text;
    std::filesystem::remove_all(profile);
}

} // namespace
