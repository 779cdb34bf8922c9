// Draws the race screens headless at the two window sizes the game must read
// well at, and writes the pictures to the temp folder (crest_race_*.png) for a
// person to look at; the checks pin down what must be visible.
#include <filesystem>

#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "progression/CupManager.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "vehicle/TouchButton.h"

using racetest::RaceFixture;

namespace {
// Sets up a race with the real screen template, but with a car that carries no control component,
// since these tests look at the panels and never drive. The two references can be set here because
// the base fixture, which owns the world, is built before them.
struct LookFixture : RaceFixture {
    eng::UISystem& ui = world.System<eng::UISystem>();
    eng::Input& input = world.System<eng::Input>();

    LookFixture() {
        Carrier(1, 2, 1250);
        Daily(core::MissionType::CompliteTrack, core::MissionType::DestroyCar, core::MissionType::EarnMoney);
        world.Instantiate("race/RaceUI", {}, {});
        Object("EndOfGame").AddComponent<game::EndOfGame>();
        car = &Object("Car");
        car->tag = "Player";
        detector = &Object("Cabin", car).AddComponent<game::DeadTriggerCar>();
        // A frame of zero length lets the new components start and find each other without moving
        // any clock. The lookups below come after it, and the tests use the pointers they return
        // directly.
        world.Frame(0.0f);
        finish = world.FindObjectOfType<game::EndOfGame>();
        clock = world.FindObjectOfType<game::NiceTimer>();
        pause = world.FindObjectOfType<game::Pause>();
    }

    // Draws the interface once at the given window size, saves the picture and returns it as read
    // back from the file, so the pixel checks see just what a person would see. The checks inside
    // are EXPECT and not ASSERT because a fatal check can only stand in a function that returns
    // void.
    eng::Image Shoot(eng::Vec2 size, const std::string& name) {
        eng::RenderDevice device;
        eng::RenderDeviceConfig cfg;
        cfg.headless = true;
        cfg.width = int(size.x);
        cfg.height = int(size.y);
        std::string error;
        EXPECT_TRUE(device.Open(cfg, &error)) << error;
        // Declared after the device it draws on, so it is destroyed first.
        eng::TextureCache textures(device);
        ui.SetTextureCache(&textures);
        ui.AttachDevice(&device);
        // The size has to be set before the frame: that frame lays the canvases out for the new
        // window, and its zero length keeps the race where it was.
        input.SetWindowSize(size);
        world.Frame(0.0f);
        device.BeginFrame(eng::Color(96, 140, 120));  // stands in for the track behind the panels
        ui.Draw(device);
        auto path = std::filesystem::temp_directory_path() / ("crest_race_" + name + ".png");
        EXPECT_TRUE(device.Screenshot(path, &error)) << error;
        device.EndFrame();
        // The cache and the device live only as long as this call, while the interface outlives
        // it, so both pointers are taken back before returning.
        ui.SetTextureCache(nullptr);
        ui.AttachDevice(nullptr);
        eng::Image img;
        EXPECT_TRUE(img.Load(path, &error)) << error;
        return img;
    }

    // A pixel of an object (by fractions of its rectangle), in a picture of the last layout.
    eng::Color At(const eng::Image& img, const char* name, eng::Vec2 fraction = {0.5f, 0.2f}) {
        // The object must exist and stand under a canvas. Hidden objects are found too.
        eng::GameObject* o = world.FindIncludingInactive(name);
        const auto* canvas = o->GetComponentInParent<eng::Canvas>();
        eng::Rect r = o->GetComponent<eng::UIRect>()->screenRect();
        // The rectangle is in canvas units and the picture in pixels, so the point is scaled last.
        // With a left edge of 100, a width of 50, a fraction of 0.5 and a scale of 2, x comes to
        // (100 + 25) * 2 = 250. The default fraction of 0.2 down samples near the top of a button.
        eng::Vec2 p = (r.Min() + eng::Vec2{r.w * fraction.x, r.h * fraction.y}) * canvas->scale();
        return img.At(int(p.x), int(p.y));
    }
    // The object lies wholly inside the window.
    bool Inside(const char* name, eng::Vec2 window) {
        // Works from the last layout alone, so it needs no picture and measures hidden objects as
        // well; it says where an object stands, not whether it shows.
        eng::GameObject* o = world.FindIncludingInactive(name);
        const auto* canvas = o->GetComponentInParent<eng::Canvas>();
        eng::Rect r = o->GetComponent<eng::UIRect>()->screenRect();
        const float s = canvas->scale();
        // The right and bottom edges get half a pixel of slack for rounding after scaling: in a
        // window 800 wide, an edge at 800.4 passes and one at 800.6 does not.
        return r.x * s >= 0 && r.y * s >= 0 && (r.x + r.w) * s <= window.x + 0.5f && (r.y + r.h) * s <= window.y + 0.5f;
    }
};

// Compares channel by channel and ignores alpha. With the default tolerance a red of 52 matches
// anything from 40 to 64, and one channel out of range is enough to fail.
bool Near(eng::Color a, eng::Color b, int tol = 12) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}
// The fills the checks look for: green on the gas pedal and the main menu button, blue on the tilt
// button, grey on the brake.
const eng::Color kGreen(52, 190, 108), kBlue(58, 123, 213), kGrey(92, 102, 124);
} // namespace

TEST(RaceLook, ControlsAndScreensAtBothSizes) {
    for (eng::Vec2 window : {eng::Vec2{1280, 720}, eng::Vec2{800, 480}}) {
        const std::string size = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        SCOPED_TRACE(size);
        // A new race for each size, because the steps below end the race and switch objects on by
        // hand.
        LookFixture f;
        f.clock->StarTimer = true;
        f.clock->timer = 83.5f;
        f.Run(0.25f, 0.25f);
        // Faint on a desktop until touched.
        game::TouchButton* pedals = f.world.FindObjectOfType<game::TouchButton>();
        ASSERT_NE(pedals, nullptr);
        EXPECT_FALSE(pedals->PedalsShown);
        // The faint pedal lets the backdrop through, so its pixel must not match the full green.
        // The same spot is read again once the pedals are shown.
        EXPECT_FALSE(Near(f.At(f.Shoot(window, "hud_faint_" + size), "Gas"), kGreen));
        pedals->ShowPedals(true);
        eng::Image hud = f.Shoot(window, "hud_" + size);
        EXPECT_TRUE(Near(f.At(hud, "Gas"), kGreen));
        EXPECT_TRUE(Near(f.At(hud, "Brake"), kGrey));
        EXPECT_TRUE(Near(f.At(hud, "TiltForward"), kBlue));
        for (const char* name : {"Gas", "Brake", "TiltBack", "TiltForward", "Pause", "TimePill", "FuelGauge"})
            EXPECT_TRUE(f.Inside(name, window)) << name;

        f.pause->Paused();
        f.Shoot(window, "pause_" + size);
        for (const char* name : {"PauseResume", "PauseRetry", "PauseExit"}) EXPECT_TRUE(f.Inside(name, window)) << name;
        // Asked for while the pause menu is up, as a player would reach it, so the picture has the
        // question over the menu.
        f.pause->MainMenu();
        f.Shoot(window, "confirm_" + size);
        // The question is withdrawn and the race resumed before the finish; resuming also sets the
        // time scale back to 1 for the run that follows.
        f.pause->ExitCanseled();
        f.pause->UnPaused();

        f.Finish(83.5f);
        // Gives whatever the finish sets going time to play out before the picture is taken.
        f.Run(1.5f, 0.25f);
        eng::Image end = f.Shoot(window, "end_" + size);
        // A wider tolerance than the default: each channel may be off by up to 30.
        EXPECT_TRUE(Near(f.At(end, "MainMenu"), kGreen, 30));
        for (const char* name : {"EndScreenPanel", "Repeat", "MainMenu", "NewRecord"})
            EXPECT_TRUE(f.Inside(name, window)) << name;
        // The pieces under the reward are stacked tight; with all of them up at
        // once (a record, a mission done, an advert to double), each keeps clear.
        const char* stacked[] = {"RewardRow", "BestPlace", "NewRecord", "MissionComplite", "DoubleRewardButton", "Repeat", "MainMenu"};
        for (const char* name : stacked) f.world.FindIncludingInactive(name)->SetActive(true);
        // This shot is also what lays out the pieces just switched on; the rectangles compared
        // below come from it.
        f.Shoot(window, "end_all_" + size);
        auto rect = [&](const char* name) { return f.world.Find(name)->GetComponent<eng::UIRect>()->screenRect(); };
        // Starting b after a takes each of the 21 pairs once and never a piece with itself. The
        // negative inset grows the first rectangle by 2 units on each side, so pieces that merely
        // do not touch still fail if the gap is too small.
        for (size_t a = 0; a < std::size(stacked); ++a)
            for (size_t b = a + 1; b < std::size(stacked); ++b)
                EXPECT_FALSE(rect(stacked[a]).Inset(-2.0f).Overlaps(rect(stacked[b]))) << stacked[a] << " and " << stacked[b];
    }
}

TEST(RaceLook, GameOverAndTimeOverPanels) {
    for (bool timeOver : {false, true}) {
        LookFixture f;
        // Must be set before DeadFunction, which ends the race: the flag tells running out of time
        // from a crash.
        f.detector->TimeOver = timeOver;
        f.detector->DeadFunction();
        f.Shoot({800, 480}, timeOver ? "timeover_800x480" : "gameover_800x480");
        EXPECT_TRUE(f.Inside(timeOver ? "TimeOverRetry" : "GameOverRetry", {800, 480}));
    }
}

TEST(RaceLook, RussianResultScreenFits) {
    eng::Localization& phrases = eng::Localization::Instance();
    LookFixture f;
    // The language belongs to a single shared object, so it would carry over into later tests. The
    // name is kept as a copy to put back at the end.
    const std::string before = phrases.currentLanguage();
    ASSERT_TRUE(phrases.SetLanguage("Russian"));
    f.Finish(61.25f);
    f.Run(1.5f, 0.25f);
    f.Shoot({800, 480}, "end_ru_800x480");
    f.pause->GameOverScreen();
    f.Shoot({800, 480}, "gameover_ru_800x480");
    // Put back before the check. No frame runs in between, so the rectangle measured is still the
    // one laid out with Russian text.
    phrases.SetLanguage(before);
    EXPECT_TRUE(f.Inside("EndScreenPanel", {800, 480}));
}

// The standings name the player's place, and after the last race the lone
// garage button stands in the middle of the panel, clear of the prize.
TEST(RaceLook, CupStandingsNameThePlaceAndCentreTheLastButton) {
    LookFixture f;
    auto& cup = f.Object("CupState").AddComponent<game::CupManager>();
    cup.CupOn = true;
    cup.cupLevels.emplace_back("Forest", 1, "Sunn", "Sunny", "Dirt");
    cup.cupLevels.emplace_back("Forest", 2, "Sunn", "Sunny", "Dirt");
    // Equal to the number of levels added, so no race is left and the button for the next one has
    // no place on the screen.
    cup.NextLevel = 2;
    cup.Reward = 1000;
    cup.OponentName1 = "Rival1";
    cup.OponentName2 = "Rival2";
    cup.OponentName3 = "Rival3";
    f.finish->OponentRaceTime1 = 61.0f;
    f.finish->OponentRaceTime2 = 55.0f;
    f.finish->OponentRaceTime3 = 70.0f;
    // Ahead of 61 and 70 but behind 55, which makes the player second of four by time.
    f.clock->timer = 58.0f;
    f.finish->CupLevelFinish();
    f.Run(1.5f, 0.25f);
    f.Shoot({800, 480}, "cup_last_800x480");
    auto rect = [&](const char* name) { return f.world.Find(name)->GetComponent<eng::UIRect>()->screenRect(); };
    ASSERT_NE(f.world.Find("CupPlaceLabel"), nullptr);
    EXPECT_FALSE(f.world.Find("CupPlaceLabel")->GetComponent<eng::Text>()->text.empty());
    ASSERT_NE(f.world.Find("MainMenuCup"), nullptr);
    // Find passes over hidden objects, so a null here means the button is not shown.
    EXPECT_EQ(f.world.Find("NextCupLevel"), nullptr);
    const eng::Rect button = rect("MainMenuCup"), panel = rect("CupScreenPanel");
    // Compares the middles and not the edges: a button at 300 with width 200 and a panel at 100
    // with width 600 both have their middle at 400.
    EXPECT_NEAR(button.x + button.w / 2, panel.x + panel.w / 2, 1.0f);
    EXPECT_FALSE(button.Overlaps(rect("CupReward00")));
}
