// The game as a desktop program: a window (on SDL's dummy video driver), its
// frame cap, and the keys and devices a desktop player uses.
#include <gtest/gtest.h>

#include "../support/GameRun.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using GameRun = gamerun::Output;

class Desktop : public gamerun::ProfileTest {
protected:
    Desktop() : ProfileTest("desktop") {}

    // The game on a fresh profile past the tutorial, in a window unless told
    // `--headless`, with no sound.
    GameRun Crestline(const std::string& scene, std::vector<std::string> commands, const std::string& extra,
                      const std::string& env = "") {
        commands.insert(commands.begin(), "prefs set Tutorial int 1");
        gamerun::Options o = gamerun::Extra(extra);
        o.scene = scene;
        o.headless = false;
        o.env = env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null CRESTLINE_NO_AUDIO=1";
        return gamerun::Crestline(profile, commands, o);
    }

    static int Frames(const std::string& text) {
        static const std::regex frames(R"(frames=([0-9]+))");
        std::smatch m;
        return std::regex_search(text, m, frames) ? std::stoi(m[1]) : -1;
    }
};

} // namespace

// A virtual display has no vsync: without a cap a still menu would draw as
// fast as the CPU allows. Over 2 s of wall time the game draws no more than its
// target (30 or 60 a second, from FpsTarget), with room for a slow machine.
TEST_F(Desktop, WithoutVsyncTheFrameCapHoldsInMenusAndRaces) {
    struct Case {
        const char* scene;
        int fpsTarget;
        int target;
    };
    for (const Case c : {Case{"MainMenu", 0, 30}, {"MainMenu", 1, 60}, {"TestTrack", 1, 60}}) {
        SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.target));
        std::filesystem::remove_all(profile);
        GameRun r = Crestline(c.scene, {"prefs set FpsTarget int " + std::to_string(c.fpsTarget), "waitreal 2", "quit"},
                          "--size 320x240");
        ASSERT_EQ(r.status, 0) << r.text;
        const int frames = Frames(r.text);
        ASSERT_GT(frames, 0) << r.text;
        EXPECT_LE(frames, 2 * c.target * 5 / 4 + 2);
    }
}

// Escape pauses a running race and resumes it from the pause menu; a lost
// window focus pauses as well (the race clock must not run on unseen).
TEST_F(Desktop, EscapeAndALostFocusPauseARace) {
    GameRun r = Crestline("Forest1", {"wait 4", "key Escape", "status", "key Escape", "status", "focus lost", "status",
                                      "focus gained", "wait 1", "status", "click PauseResume", "status"},
                          "--headless");
    ASSERT_EQ(r.status, 0) << r.text;
    static const std::regex scale(R"("timeScale": ([0-9.]+))");
    std::vector<float> scales;
    for (auto it = std::sregex_iterator(r.text.begin(), r.text.end(), scale); it != std::sregex_iterator(); ++it)
        scales.push_back(std::stof((*it)[1]));
    const std::vector<float> expected = {0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(scales, expected) << r.text << "\nEscape pauses, Escape resumes, a lost focus pauses until resumed";

    // A controller: Start pauses, B resumes.
    r = Crestline("Forest1", {"wait 4", "gamepad attach", "gamepad press start", "gamepad release start", "status",
                              "gamepad press b", "gamepad release b", "status"},
                  "--headless");
    ASSERT_EQ(r.status, 0) << r.text;
    scales.clear();
    for (auto it = std::sregex_iterator(r.text.begin(), r.text.end(), scale); it != std::sregex_iterator(); ++it)
        scales.push_back(std::stof((*it)[1]));
    EXPECT_EQ(scales, (std::vector<float>{0.0f, 1.0f})) << r.text;
}

// F12 writes a screenshot into the profile; F11 and Alt+Enter flip the stored
// full-screen choice (a window the next start opens the same way).
TEST_F(Desktop, F12SavesAScreenshotAndF11TogglesFullScreen) {
    GameRun r = Crestline("MainMenu", {"key F12", "key F11", "prefs get FullScreen", "key Alt+Return",
                                       "prefs get FullScreen"},
                          "--headless");
    ASSERT_EQ(r.status, 0) << r.text;
    EXPECT_NE(r.text.find("FullScreen=1\n"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("FullScreen=0\n"), std::string::npos) << r.text;
    int shots = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(profile / "screenshots", ec))
        if (entry.path().extension() == ".png" && entry.file_size() > 1000) ++shots;
    EXPECT_EQ(shots, 1) << r.text;
}

// A game controller plugged in during a race reverses the standing car with
// its left trigger and drives forward with the right one; pulled out and
// plugged in again, it drives again (hot-plugging both ways).
TEST_F(Desktop, AGameControllerDrivesTheCarAndCanBeReplugged) {
    GameRun r = Crestline("Forest1", {"wait 3.5", "gamepad attach", "status", "gamepad axis lefttrigger 1", "wait 1.5",
                                      "status", "gamepad axis lefttrigger 0", "gamepad detach", "wait 1", "status",
                                      "gamepad attach", "gamepad axis righttrigger 1", "wait 5", "status"},
                          "--headless");
    ASSERT_EQ(r.status, 0) << r.text;
    static const std::regex carX(R"("x": (-?[0-9.]+))");
    std::vector<float> x;
    for (auto it = std::sregex_iterator(r.text.begin(), r.text.end(), carX); it != std::sregex_iterator(); ++it)
        x.push_back(std::stof((*it)[1]));
    ASSERT_EQ(x.size(), 4u) << r.text;
    EXPECT_LT(x[1] - x[0], -2.0f) << "the left trigger reverses a standing car";
    EXPECT_GT(x[3] - x[2], 5.0f) << "the right trigger of a controller plugged in again is gas";
    std::size_t connected = 0;
    for (std::size_t at = 0; (at = r.text.find("game controller connected", at)) != std::string::npos; ++at) ++connected;
    EXPECT_EQ(connected, 2u) << r.text;
    EXPECT_NE(r.text.find("game controller disconnected"), std::string::npos) << r.text;
}

// A game controller works the menus: the d-pad puts the focus on the
// garage's main button and A presses it, opening the map.
TEST_F(Desktop, AGameControllerPressesAMenuButton) {
    GameRun r = Crestline("MainMenu", {"prefs set FirstStart int 1", "load MainMenu", "wait 1", "gamepad attach",
                                       "gamepad press dpdown", "gamepad release dpdown", "gamepad press a",
                                       "gamepad release a", "waitactive MapPanel 2"},
                          "--headless");
    EXPECT_EQ(r.status, 0) << r.text;
}

// Escape goes back in the menus: from the map to the garage (whose start
// button is pressable again only once the map has closed).
TEST_F(Desktop, EscapeGoesBackFromTheMap) {
    GameRun r = Crestline("MainMenu", {"prefs set FirstStart int 1", "load MainMenu", "wait 1", "click StartButton",
                                       "waitactive MapPanel 2", "key Escape", "wait 0.5", "click StartButton"},
                          "--headless");
    EXPECT_EQ(r.status, 0) << r.text;
}

// A first start on a Russian system speaks Russian; on a system in a language
// the game lacks, English.
TEST_F(Desktop, TheFirstStartTakesTheSystemLanguage) {
    for (const auto& [locale, language] : {std::pair{"ru_RU", "Russian"}, {"ja_JP", "English"}}) {
        std::filesystem::remove_all(profile);
        GameRun r = Crestline("Tutorial", {"wait 0.5", "prefs get Localis"}, "--headless",
                              std::string("SDL_PREFERRED_LOCALES=") + locale);
        ASSERT_EQ(r.status, 0) << r.text;
        EXPECT_NE(r.text.find(std::string("Localis=") + language + "\n"), std::string::npos) << locale << r.text;
    }
}
