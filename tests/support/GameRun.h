// Runs the game program itself, headless unless told otherwise, through its
// automation commands, and reads back what it printed. Shared by the
// whole-game tests so that every one starts the program the same way.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace gamerun {

// What one run of the program left: its exit status, everything it printed,
// and the `KEY=VALUE` answers ("prefs get", "prefs dump", "text") in order.
struct Output {
    int status = -1;
    std::string text;
    std::vector<std::pair<std::string, std::string>> values;

    // The nth answer for `key`, or "<missing>".
    std::string Get(const std::string& key, int nth = 0) const {
        for (const auto& [k, v] : values)
            if (k == key && nth-- == 0) return v;
        return "<missing>";
    }

    // The rest of the nth printed line that starts with "key=", spaces and all,
    // or "<missing>".
    std::string Line(const std::string& key, int nth = 0) const {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            if (l.rfind(key + "=", 0) == 0 && nth-- == 0) return l.substr(key.size() + 1);
        return "<missing>";
    }
};

// How to start the program; the defaults are a headless run at seed 7.
struct Options {
    std::optional<int> seed = 7;   // --seed, none when empty
    std::string scene;             // --scene, none when empty
    std::string extra;             // more arguments, put before --profile
    std::string env;               // NAME=VALUE words put before the program
    bool headless = true;          // --headless
    bool withLog = false;          // append the profile's crestline.log to the text
};

// The commands as one --exec script.
inline std::string Script(const std::vector<std::string>& commands) {
    std::string script;
    for (const std::string& c : commands) script += (script.empty() ? "" : "; ") + c;
    return script;
}

// Runs a shell line and collects its output; lines without a space that hold
// a '=' are taken as answers.
inline Output RunLine(const std::string& line) {
    Output out;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) {
        std::string l = buf;
        out.text += l;
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        const size_t eq = l.find('=');
        if (eq != std::string::npos && l.find(' ') == std::string::npos)
            out.values.emplace_back(l.substr(0, eq), l.substr(eq + 1));
    }
    const int st = pclose(pipe);
    out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// The game on `profile` (no --profile when empty) running `script`.
inline Output CrestlineScript(const std::filesystem::path& profile, const std::string& script,
                              const Options& o = {}) {
    std::string line = o.env.empty() ? "" : o.env + " ";
    line += std::string("'") + CRESTLINE_EXE + "'";
    if (o.headless) line += " --headless";
    if (o.seed) line += " --seed " + std::to_string(*o.seed);
    if (!o.scene.empty()) line += " --scene " + o.scene;
    if (!o.extra.empty()) line += " " + o.extra;
    if (!profile.empty()) line += " --profile '" + profile.string() + "'";
    line += " --exec '" + script + "' 2>&1";
    Output out = RunLine(line);
    if (o.withLog && !profile.empty()) {
        std::ifstream log(profile / "crestline.log");
        out.text += std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    return out;
}

// The game on `profile` running the commands, joined by "; ". An empty
// profile fails the test instead of running on the player's own folder.
inline Output Crestline(const std::filesystem::path& profile, const std::vector<std::string>& commands,
                        const Options& o = {}) {
    if (profile.empty()) {
        ADD_FAILURE() << "no profile folder given";
        return {};
    }
    return CrestlineScript(profile, Script(commands), o);
}

// Options with only the extra arguments changed.
inline Options Extra(std::string extra) {
    Options o;
    o.extra = std::move(extra);
    return o;
}

// Options with only the seed changed.
inline Options Seed(int seed) {
    Options o;
    o.seed = seed;
    return o;
}

// A fresh, empty folder "crestline_<name>_<pid>" under the test temp folder.
inline std::filesystem::path Scratch(const std::string& name) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("crestline_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// A test whose runs share one temporary profile folder, absent at the start
// (the game makes it) and removed at the end.
class ProfileTest : public ::testing::Test {
protected:
    explicit ProfileTest(std::string name) : name_(std::move(name)) {}
    void SetUp() override { profile = Scratch(name_); }
    void TearDown() override { std::filesystem::remove_all(profile); }

    std::filesystem::path profile;

private:
    std::string name_;
};

// Script fragments that several whole-game tests share.

// Adds a fragment to the end of a script.
inline void Append(std::vector<std::string>& script, const std::vector<std::string>& fragment) {
    script.insert(script.end(), fragment.begin(), fragment.end());
}

// A fresh profile past the tutorial, standing in the garage.
inline std::vector<std::string> IntoTheGarage() {
    return {"prefs set Tutorial int 1", "waitscene MainMenu", "frames 1"};
}

// From the garage to the map, the first level chosen and raced on the
// autopilot (the script still has to wait for its end).
inline std::vector<std::string> RaceTheFirstLevel() {
    return {"click StartButton", "click LevelButton0", "click StartRace", "waitscene Forest1", "autopilot on"};
}

} // namespace gamerun
