// The garage's options window through the game program: every switch writes
// its stored key at once, with the meanings the rest of the game reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/GameRun.h"

namespace {

class Options : public gamerun::ProfileTest {
protected:
    Options() : ProfileTest("options") {}

    // The garage, headless, past the tutorial and with no advert on arrival.
    std::string Garage(const std::vector<std::string>& commands, int& status) {
        std::vector<std::string> script = {"prefs set Tutorial int 1", "prefs set NextAds int 0", "wait 0.5"};
        gamerun::Append(script, commands);
        script.push_back("quit");
        gamerun::Options o;
        o.scene = "MainMenu";
        o.env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null CRESTLINE_NO_AUDIO=1";
        const gamerun::Output out = gamerun::Crestline(profile, script, o);
        status = out.status;
        return out.text;
    }
};

} // namespace

TEST_F(Options, EverySwitchWritesItsKey) {
    struct Case {
        const char* control;
        const char* key;
        const char* first;  // after one click on a fresh profile
        const char* second; // after the next
    } cases[] = {
        {"OptMusic", "Music", "1", "0"},           // 1 = music off
        {"OptSFX", "SFX", "1", "0"},               // 1 = sound effects off
        {"OptFullScreen", "FullScreen", "1", "0"}, // 1 = full screen
        {"OptResolution", "ScreenRes", "1", "0"},  // 1 = half resolution
        {"OptHighDetails", "HDBG", "1", "0"},      // 1 = low-detail backdrop
        {"OptCrowd", "Crowd", "1", "0"},           // 1 = crowds off
        {"OptGhost", "GhostShow", "1", "0"},       // 1 = race the record run's ghost
        {"OptSoundVolumeDown", "VolumeCut1", "10", "20"},
        {"OptMusicVolumeDown", "VolumeCut2", "10", "20"},
        {"OptShadowUp", "ShadowQuality", "1", "2"}, // 0 projected, 1 plane, 2 none
    };
    std::vector<std::string> commands = {"click OptionsButton", "wait 0.2"};
    for (const Case& c : cases) {
        commands.push_back(std::string("click ") + c.control);
        commands.push_back(std::string("prefs get ") + c.key);
        commands.push_back(std::string("click ") + c.control);
        commands.push_back(std::string("prefs get ") + c.key);
    }
    int status = -1;
    const std::string out = Garage(commands, status);
    ASSERT_EQ(status, 0) << out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string first = std::string(c.key) + "=" + c.first + "\n";
        const std::string second = std::string(c.key) + "=" + c.second + "\n";
        const size_t at = out.find(first);
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_NE(out.find(second, at + first.size()), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("unresolved link"), std::string::npos) << out;
}

// The shadow slider stops at its ends; pressing the slider's middle sets the
// volume there; the language buttons store the language by name.
TEST_F(Options, SlidersHoldTheirRangeAndTheLanguageIsStoredByName) {
    int status = -1;
    const std::string out = Garage({"click OptionsButton", "wait 0.2", "click OptShadowDown", "prefs get ShadowQuality",
                                    "click OptShadowUp", "click OptShadowUp", "click OptShadowUp",
                                    "prefs get ShadowQuality", "click OptMusicVolume", "prefs get VolumeCut2",
                                    "click OptRussian", "prefs get Localis", "click OptEnglish", "prefs get Localis"},
                                   status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("ShadowQuality=\n"), std::string::npos) << out; // still at its lower end: nothing written
    EXPECT_NE(out.find("ShadowQuality=2\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("ShadowQuality=3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("VolumeCut2=50\n"), std::string::npos) << out;
    const size_t ru = out.find("Localis=Russian\n");
    ASSERT_NE(ru, std::string::npos) << out;
    EXPECT_NE(out.find("Localis=English\n", ru), std::string::npos) << out;
}

// A binding button waits for the next key and stores its scancode; Escape
// while it waits keeps the old key and leaves the window open; Escape then
// closes the window.
TEST_F(Options, KeyBindingsAndEscape) {
    int status = -1;
    const std::string out =
        Garage({"click OptionsButton", "wait 0.2", "click OptGasButton", "key Q", "prefs get KeyBind1", "click OptBrakeButton",
                "key Escape", "prefs get KeyBind2", "active OptionsScreen", "click OptTiltBackButton", "key J",
                "prefs get KeyBind3", "key Escape", "wait 0.1", "active OptionsScreen"},
               status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("KeyBind1=20\n"), std::string::npos) << out; // SDL_SCANCODE_Q
    EXPECT_NE(out.find("KeyBind2=\n"), std::string::npos) << out;
    EXPECT_NE(out.find("KeyBind3=13\n"), std::string::npos) << out; // SDL_SCANCODE_J
    const size_t open = out.find("OptionsScreen=1\n");
    ASSERT_NE(open, std::string::npos) << out;
    EXPECT_NE(out.find("OptionsScreen=0\n", open), std::string::npos) << out;
}

// The 60 fps switch asks first: 60 only once confirmed; cancel or Escape turns
// the switch back off and keeps 30; switching off needs no question.
TEST_F(Options, SixtyFramesASecondOnlyOnceConfirmed) {
    gamerun::Options o;
    o.scene = "MainMenu";
    o.env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null CRESTLINE_NO_AUDIO=1";
    const gamerun::Output out = gamerun::Crestline(
        profile,
        {"prefs set Tutorial int 1", "prefs set NextAds int 0", "wait 0.5", "click OptionsButton", "wait 0.2",
         // 0: asked, nothing stored yet
         "click OptFPS", "active FpsWindow", "prefs get FpsTarget",
         // 1: cancelled
         "click FpsCancel", "active FpsWindow", "prefs get FpsTarget",
         // 2: asked again and confirmed
         "click OptFPS", "click FpsConfirm", "active FpsWindow", "prefs get FpsTarget",
         // 3: off at once
         "click OptFPS", "active FpsWindow", "prefs get FpsTarget",
         // 4: Escape answers the question as cancel and leaves the options open
         "click OptFPS", "key Escape", "wait 0.1", "active FpsWindow", "prefs get FpsTarget", "active OptionsScreen",
         "click OptFPS", "click FpsCancel", "quit"},
        o);
    ASSERT_EQ(out.status, 0) << out.text;
    const char* window[] = {"1", "0", "0", "0", "0"};
    const char* stored[] = {"", "", "1", "0", ""};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.Get("FpsWindow", i), window[i]) << out.text;
        const std::string fps = out.Get("FpsTarget", i);
        EXPECT_TRUE(fps == stored[i] || (std::string(stored[i]).empty() && fps == "0")) << fps;
    }
    EXPECT_EQ(out.Get("OptionsScreen"), "1");
}
