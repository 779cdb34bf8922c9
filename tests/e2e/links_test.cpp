// Every call by registered name that a whole game makes resolves, or names a
// receiver declared optional: a tutorial run and a complete map race, headless,
// leave no unresolved-link warning on the console or in the log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Links.h"

namespace {

struct GameRun {
    int status = -1;
    std::string text; // console and log file
};

GameRun Crestline(const std::filesystem::path& profile, const std::vector<std::string>& commands) {
    std::string script;
    for (const std::string& c : commands) script += (script.empty() ? "" : "; ") + c;
    const std::string line = std::string("'") + CRESTLINE_EXE + "' --headless --seed 5 --profile '" + profile.string() +
                             "' --exec '" + script + "' 2>&1";
    GameRun out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) out.text += buf;
    const int st = pclose(pipe);
    out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::ifstream log(profile / "crestline.log");
    out.text += std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return out;
}

std::vector<std::string> UnresolvedLinks(const std::string& text) {
    std::vector<std::string> lines;
    const std::string mark(eng::Links::kWarning);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        lines.push_back(text.substr(at, text.find('\n', at) - at));
    return lines;
}

class WholeGameLinks : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::path(testing::TempDir()) / ("crestline_links_" + std::to_string(getpid()));
        std::filesystem::remove_all(profile);
    }
    void TearDown() override { std::filesystem::remove_all(profile); }
    std::filesystem::path profile;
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
    const GameRun run = Crestline(profile, {"prefs set Tutorial int 1", "prefs set GhostRecording int 1", "waitscene MainMenu",
                                        "frames 1", "click StartButton", "click LevelButton0", "click StartRace",
                                        "waitscene Forest1", "autopilot on", "wait 6", "click Pause", "frames 5",
                                        "click PauseResume", "waitactive EndScreen 120", "click MainMenu",
                                        "waitscene MainMenu", "frames 5"});
    ASSERT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(UnresolvedLinks(run.text), std::vector<std::string>{}) << run.text;
}
