// Every call by registered name that a whole game makes resolves, or names a
// receiver declared optional: a tutorial run and a complete map race, headless,
// leave no unresolved-link warning on the console or in the log.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Links.h"

namespace {

using GameRun = gamerun::Output;  // text: console and log file

GameRun Crestline(const std::filesystem::path& profile, const std::vector<std::string>& commands) {
    gamerun::Options o = gamerun::Seed(5);
    o.withLog = true;
    return gamerun::Crestline(profile, commands, o);
}

std::vector<std::string> UnresolvedLinks(const std::string& text) {
    std::vector<std::string> lines;
    const std::string mark(eng::Links::kWarning);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        lines.push_back(text.substr(at, text.find('\n', at) - at));
    return lines;
}

class WholeGameLinks : public gamerun::ProfileTest {
protected:
    WholeGameLinks() : ProfileTest("links") {}
};

void CloseTip(std::vector<std::string>& c, const std::string& window) {
    c.push_back("waitactive " + window + " 60");
    c.push_back("call " + window + " PanelSwitch Close");
    c.push_back("call TutorialStart TutorialLevel ContinueGame");
}

} // namespace

TEST_F(WholeGameLinks, TutorialRunResolvesEveryLink) {
    std::vector<std::string> c = {"waitscene Tutorial 10"};
    CloseTip(c, "StartTip");
    c.push_back("autopilot on");
    for (const char* tip : {"TipAir", "TipFuel", "TipPit"}) CloseTip(c, tip);
    c.insert(c.end(), {"waitactive EndTip 60", "click EndTipButton", "waitscene MainMenu 10", "frames 5"});
    const GameRun run = Crestline(profile, c);
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(UnresolvedLinks(run.text), std::vector<std::string>{}) << run.text;
}

TEST_F(WholeGameLinks, MapRaceResolvesEveryLink) {
    // Ghosts on, so the recorders are called as well; a pause and the way back
    // to the garage run the sound and menu links.
    std::vector<std::string> c = {"prefs set Tutorial int 1", "prefs set GhostRecording int 1", "waitscene MainMenu",
                                  "frames 1"};
    gamerun::Append(c, gamerun::RaceTheFirstLevel());
    gamerun::Append(c, {"wait 6", "click Pause", "frames 5", "click PauseResume", "waitactive EndScreen 120",
                        "click MainMenu", "waitscene MainMenu", "frames 5"});
    const GameRun run = Crestline(profile, c);
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(UnresolvedLinks(run.text), std::vector<std::string>{}) << run.text;
}
