// What the settings and the scene's sound do in a race, through the game
// program: the ambience by the track, the music in the pause, and the stored
// options that show or hide parts of a race scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GameRun.h"

namespace {

class RaceSettings : public gamerun::ProfileTest {
protected:
    RaceSettings() : ProfileTest("race_settings") {}

    gamerun::Output Race(const char* scene, const std::vector<std::string>& commands) {
        std::vector<std::string> script = {"prefs set Tutorial int 1"};
        gamerun::Append(script, commands);
        script.push_back("quit");
        gamerun::Options o;
        o.scene = scene;
        o.env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null CRESTLINE_NO_AUDIO=1";
        return gamerun::Crestline(profile, script, o);
    }
};

// One `status` and one `sound` answer: where the car was and what the source did.
struct Sample {
    float x = 0.0f;
    std::string state;
    float volume = 0.0f;
};

std::vector<Sample> Samples(const std::string& text, const std::string& source) {
    std::vector<Sample> out;
    std::istringstream in(text);
    float x = 0.0f;
    for (std::string l; std::getline(in, l);) {
        if (size_t at = l.find("\"car\": {\"x\": "); at != std::string::npos) x = std::stof(l.substr(at + 13));
        if (l.rfind(source + "=", 0) != 0) continue;
        Sample s;
        s.x = x;
        std::istringstream words(l.substr(source.size() + 1));
        words >> s.state >> s.volume;
        out.push_back(s);
    }
    return out;
}

} // namespace

// Port1's first harbour sound listens 35 m round x = 208: silent before, it
// rises once the car's hit collider is in, and falls away after it left.
TEST_F(RaceSettings, TheHarbourRisesWhileTheCarIsNearAndFallsAfter) {
    std::vector<std::string> c = {"autopilot on", "wait 16"};
    for (int i = 0; i < 24; ++i) gamerun::Append(c, {"wait 0.5", "status", "sound Ambience1"});
    const gamerun::Output out = Race("Port1", c);
    ASSERT_EQ(out.status, 0) << out.text;
    const std::vector<Sample> s = Samples(out.text, "Ambience1");
    ASSERT_EQ(s.size(), 24u) << out.text;
    bool before = false, rose = false, after = false;
    float last = 0.0f;
    for (const Sample& a : s) {
        SCOPED_TRACE(a.x);
        if (a.x < 165.0f) {
            before = true;
            EXPECT_EQ(a.state, "stopped");
            EXPECT_EQ(a.volume, 0.0f);
        } else if (a.x > 180.0f && a.x < 235.0f) {
            EXPECT_EQ(a.state, "playing");
            EXPECT_GE(a.volume, last) << "it only rises while the car is in";
            rose = rose || a.volume >= 0.25f;
            last = a.volume;
        } else if (a.x > 260.0f) {
            after = true;
            EXPECT_EQ(a.state, "stopped");
        }
    }
    EXPECT_TRUE(before && rose && after) << out.text;
}

// Escape pauses the race and its music; Escape again resumes both. Switched
// off, the music stays silent after the pause too.
TEST_F(RaceSettings, TheMusicPausesWithTheRaceAndResumesAfter) {
    struct Case {
        int musicOff;
        const char* running;
        const char* paused;
        const char* resumed;
    } cases[] = {{0, "playing", "paused", "playing"}, {1, "stopped", "stopped", "stopped"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicOff);
        const gamerun::Output out =
            Race("Forest1", {"prefs set Music int " + std::to_string(c.musicOff), "wait 4", "sound RaceMusic",
                             "key Escape", "wait 0.5", "active PauseMenu", "sound RaceMusic", "key Escape", "wait 0.5",
                             "active PauseMenu", "sound RaceMusic"});
        ASSERT_EQ(out.status, 0) << out.text;
        const auto state = [&](int nth) {
            const std::string l = out.Line("RaceMusic", nth);
            return l.substr(0, l.find(' '));
        };
        EXPECT_EQ(state(0), c.running) << out.text;
        EXPECT_EQ(out.Get("PauseMenu", 0), "1");
        EXPECT_EQ(state(1), c.paused) << out.text;
        EXPECT_EQ(out.Get("PauseMenu", 1), "0");
        EXPECT_EQ(state(2), c.resumed) << out.text;
    }
}

// Each stored option shows in the race it was set for; without it the race
// shows the full scene.
TEST_F(RaceSettings, EachOptionVisiblyChangesTheRace) {
    struct Case {
        const char* set;        // prefs set ... before the race
        const char* probe;      // an automation query
        const char* key;        // its answer's key
        const char* withOption; // the answer with the option
        const char* without;    // and on a fresh profile
    } cases[] = {
        {"HDBG int 1", "active BackdropHD", "BackdropHD", "0", "1"},
        {"HDBG int 1", "active BackdropSD", "BackdropSD", "1", "0"},
        {"WorldQuality int 1", "active HighDetails", "HighDetails", "0", "1"},
        {"Crowd int 1", "active CrowdPeople", "CrowdPeople", "0", "1"},
        {"FpsMeter int 1", "text FPSmeter", "FPSmeter", "FPS - 60.00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probe);
        for (bool with : {true, false}) {
            std::filesystem::remove_all(profile);
            std::vector<std::string> commands;
            if (with) commands.push_back(std::string("prefs set ") + c.set);
            gamerun::Append(commands, {"wait 2", c.probe});
            const gamerun::Output out = Race("Forest1", commands);
            ASSERT_EQ(out.status, 0) << out.text;
            EXPECT_EQ(out.Line(c.key), with ? c.withOption : c.without) << with;
        }
    }
}

// By day and in rain the car's lamps are off; in the city at night and in the
// cave they stay lit.
TEST_F(RaceSettings, TheLampsAreLitOnlyWhereItIsDark) {
    struct Case {
        const char* scene;
        const char* sky;
        const char* lit;
    } cases[] = {{"Forest1", "0", "0"}, {"Forest1", "1", "0"}, {"City1", "0", "1"}, {"Cave1", "0", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove_all(profile);
        const gamerun::Output out = Race(c.scene, {std::string("prefs set Wather int ") + c.sky, "wait 1", "active Lights"});
        ASSERT_EQ(out.status, 0) << out.text;
        EXPECT_EQ(out.Get("Lights"), c.lit) << c.sky;
    }
}
