#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "core/SaveKeys.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"
#include "shell/LoadingScreen.h"
#include "shell/Localisation.h"
#include "shell/WualitySetttings.h"
#include "shell/Logo.h"
#include "tests/platform/TestScenes.h"

using core::levelNames;
using game::LoadingScreen;

TEST(LoadingScreen, PictureTable) {
    struct Case {
        levelNames world;
        int picture; // -1: the previous picture stays
    } cases[] = {{levelNames::MainMenu, 0}, {levelNames::Forest, 1}, {levelNames::Port, 2},
                 {levelNames::Canyon, 3},   {levelNames::Cliff, 4},  {levelNames::Desert, 5},
                 {levelNames::Winter, 6},   {levelNames::City, 7},   {levelNames::Cave, 8},
                 {levelNames(42), -1}};
    eng::World world;
    auto& overlay = world.CreateObject("Overlay").AddComponent<LoadingScreen>();
    overlay.LoadingImages = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    overlay.SetLoadingImage(levelNames::Canyon);
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingScreen::ImageIndexFor(c.world), c.picture);
        int before = overlay.currentImage();
        overlay.SetLoadingImage(c.world);
        EXPECT_EQ(overlay.currentImage(), c.picture < 0 ? before : c.picture);
    }
    // A list that stops short of a world keeps the picture it has.
    overlay.LoadingImages = {"a", "b"};
    overlay.SetLoadingImage(levelNames::Forest);
    overlay.SetLoadingImage(levelNames::Cave);
    EXPECT_EQ(overlay.currentImage(), 1);
}

class ShellScenes : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        data.Scene("Boot", R"({"objects": [
            {"name": "Logo", "components": [{"type": "Logo", "fields": {"WaitTime": 0.5}}]},
            {"name": "Overlay", "components": [{"type": "LoadingScreen", "fields": {"LoadingImages": ["m", "f"]}}]}]})");
        data.Scene("MainMenu", R"({"objects": [
            {"name": "Overlay", "components": [{"type": "LoadingScreen"}]}]})");
        data.Scene("Tutorial", R"({"objects": [{"name": "T", "components": [{"type": "LogoDestTut"}]}]})");
        world.loader().SetDataDir(data.path());
        world.SetBuildList({"Boot", "MainMenu", "Tutorial"});
    }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) world.Frame(1.0f / 60);
    }
    core::SaveStore store;
    testing_support::DataDir data;
    eng::World world;
};

TEST_F(ShellScenes, BootRoutesByTutorialKey) {
    struct Case {
        bool hasKey;
        int tutorial;
        const char* scene;
    } cases[] = {{false, 0, "Tutorial"}, {true, 0, "Tutorial"}, {true, 1, "MainMenu"}, {true, 2, "MainMenu"}};
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.hasKey) store.SetInt("Tutorial", c.tutorial);
        ASSERT_TRUE(world.LoadSceneNow("Boot"));
        Run(0.5f);
        EXPECT_EQ(world.activeSceneName(), "Boot") << "the logo waits 0.25 s + WaitTime";
        Run(0.5f);
        EXPECT_EQ(world.activeSceneName(), c.scene);
        Run(0.5f);
        if (c.scene == std::string("Tutorial")) {
            EXPECT_EQ(world.FindObjectOfType<game::Logo>(true), nullptr) << "the tutorial removes the logo";
        }
    }
}

// The tutorial freezes the game a quarter second in; the logo over it must go
// all the same, or its panel keeps the first tip from being clicked.
TEST_F(ShellScenes, TheLogoLeavesAFrozenGameToo) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        store.DeleteAll();
        world.time().timeScale = 1.0f;
        ASSERT_TRUE(world.LoadSceneNow("Boot"));
        Run(1.0f);
        ASSERT_EQ(world.activeSceneName(), "Tutorial");
        world.time().timeScale = scale;
        Run(0.3f);
        EXPECT_EQ(world.FindObjectOfType<game::Logo>(true), nullptr);
    }
    world.time().timeScale = 1.0f;
}

// A scene asked for while the logo waits (a tool, the automation's load) is
// not undone by the boot routing; the logo then only takes itself away.
TEST_F(ShellScenes, AnExplicitLoadDuringTheLogoWins) {
    data.Scene("TestTrack", R"({"objects": []})");
    world.SetBuildList({"Boot", "MainMenu", "Tutorial", "TestTrack"});
    for (const char* at : {"at once", "just before the routing"}) {
        SCOPED_TRACE(at);
        store.DeleteAll();
        ASSERT_TRUE(world.LoadSceneNow("Boot"));
        world.Frame(1.0f / 60);
        if (std::string(at) != "at once") Run(0.7f);
        ASSERT_EQ(world.activeSceneName(), "Boot");
        ASSERT_TRUE(world.LoadScene("TestTrack"));
        Run(1.5f);
        EXPECT_EQ(world.activeSceneName(), "TestTrack");
        EXPECT_EQ(world.FindObjectOfType<game::Logo>(true), nullptr) << "nobody else would remove it here";
    }
}

TEST_F(ShellScenes, OneOverlayForTheWholeRun) {
    store.SetInt("Tutorial", 1);
    ASSERT_TRUE(world.LoadSceneNow("Boot"));
    LoadingScreen* first = LoadingScreen::Find();
    ASSERT_NE(first, nullptr);
    first->Replay = true;
    first->SetLoadingImage(levelNames::Forest);
    Run(1.5f);
    ASSERT_EQ(world.activeSceneName(), "MainMenu");
    ASSERT_TRUE(world.LoadScene("MainMenu"));
    Run(0.2f);
    auto overlays = world.FindObjectsOfType<LoadingScreen>(true);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0], first);
    EXPECT_TRUE(first->Replay);
    EXPECT_EQ(first->currentImage(), 1);

    // A retry passes a number as the name and reloads the scene that is active.
    first->ShowLoading("1");
    Run(0.5f);
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
    first->Replay = false;
    first->ShowLoading("Tutorial");
    Run(0.5f);
    EXPECT_EQ(world.activeSceneName(), "Tutorial");
}

// The first start takes the device's language when the game has it, else
// English, and never looks at the device again.
TEST(FirstLanguage, DeviceLanguageOnceThenTheStoredOne) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::Localization& loc = eng::Localization::Instance();
    ASSERT_TRUE(loc.Load(std::filesystem::path(CRESTLINE_DATA_DIR) / "lang"));
    struct Case {
        const char* device;
        const char* chosen;
    };
    for (const Case c : {Case{"Russian", "Russian"}, {"English", "English"}, {"Klingon", "English"}, {"Unknown", "English"}}) {
        SCOPED_TRACE(c.device);
        store.DeleteAll();
        loc.SetLanguage("English");
        game::WualitySetttings::ChooseFirstLanguage(c.device);
        EXPECT_EQ(core::keys::Language(store), c.chosen);
        EXPECT_EQ(loc.currentLanguage(), c.chosen);
        EXPECT_TRUE(core::keys::SystemLanguageApplied(store));
        // A later start on another device (or after the player's own choice) keeps it.
        game::WualitySetttings::ChooseFirstLanguage(std::string(c.device) == "Russian" ? "English" : "Russian");
        EXPECT_EQ(core::keys::Language(store), c.chosen);
    }
    // A profile that already holds a language keeps it.
    store.DeleteAll();
    store.SetString("Localis", "Russian");
    game::WualitySetttings::ChooseFirstLanguage("English");
    EXPECT_EQ(core::keys::Language(store), "Russian");
    EXPECT_TRUE(core::keys::SystemLanguageApplied(store));
    loc.SetLanguage("English");
    core::SaveStore::SetCurrent(nullptr);
}

// The two-language labels follow the stored language name (which the old
// integer reading of `Localis` could never see as Russian).
TEST(Localisation, LabelsFollowTheStoredLanguage) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::Localization& loc = eng::Localization::Instance();
    ASSERT_TRUE(loc.Load(std::filesystem::path(CRESTLINE_DATA_DIR) / "lang"));
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case c : {Case{"Russian", "Привет"}, {"English", "Hello"}, {"", "Hello"}, {"German", "as placed"}}) {
        SCOPED_TRACE(c.stored);
        eng::World world;
        store.SetString("Localis", c.stored);
        auto& o = world.CreateObject("Label");
        auto& text = o.AddComponent<eng::Text>();
        text.text = "as placed";
        auto& label = o.AddComponent<game::Localisation>();
        label.EN = "Hello";
        label.RU = "Привет";
        world.Frame(0.0f);
        EXPECT_EQ(text.text, c.shown);
    }
    // Switched while shown, the label follows.
    eng::World world;
    store.SetString("Localis", "English");
    auto& o = world.CreateObject("Label");
    auto& text = o.AddComponent<eng::Text>();
    auto& label = o.AddComponent<game::Localisation>();
    label.EN = "Hello";
    label.RU = "Привет";
    world.Frame(0.0f);
    EXPECT_EQ(text.text, "Hello");
    store.SetString("Localis", "Russian");
    loc.SetLanguage("Russian");
    world.Frame(0.0f);
    EXPECT_EQ(text.text, "Привет");
    EXPECT_EQ(label.CurrentLoc, 1);
    loc.SetLanguage("English");
    core::SaveStore::SetCurrent(nullptr);
}
