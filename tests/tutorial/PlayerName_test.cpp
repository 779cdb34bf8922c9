// The name window that ends the onboarding, and the options' name field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UISystem.h"
#include "shell/WualitySetttings.h"

namespace tutorial_test {
namespace {

class PlayerName : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        window = &world.CreateObject("Window");
        window->SetActive(false);
        settings = &window->AddComponent<game::WualitySetttings>();
        settings->PlayerNameTutorial = &world.CreateObject("PlayerNameTutorial").AddComponent<eng::InputField>();
        settings->PlayerName = &world.CreateObject("PlayerName").AddComponent<eng::InputField>();
        settings->PlayerNameTutorialButtonOK = &world.CreateObject("TutorialOK");
        settings->PlayerNameOK = &world.CreateObject("OptionsOK");
    }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }
    void Open() {
        window->SetActive(true);
        world.Frame(1.0f / 60.0f);
    }

    core::SaveStore store;
    eng::World world;
    eng::GameObject* window = nullptr;
    game::WualitySetttings* settings = nullptr;
};

TEST_F(PlayerName, AfterTheTutorialTheNameIsStoredAndTheOnboardingMovesOn) {
    Open();
    EXPECT_EQ(settings->PlayerNameTutorial->text, "Player") << "the suggested name";
    settings->PlayerNameTutorial->SetText("Alex");
    settings->PlayerName->SetText("ignored");
    settings->SetPlayerName();
    EXPECT_EQ(store.GetString("PlayerName"), "Alex");
    EXPECT_EQ(store.GetInt("Tutorial"), 1);

    // Later the options' field is the one stored, and the stage stays.
    settings->PlayerName->SetText("Sasha");
    settings->PlayerNameTutorial->SetText("not this");
    settings->SetPlayerName();
    EXPECT_EQ(store.GetString("PlayerName"), "Sasha");
    EXPECT_EQ(store.GetInt("Tutorial"), 1);
    store.SetInt("Tutorial", 2);
    settings->PlayerName->SetText("Kim");
    settings->SetPlayerName();
    EXPECT_EQ(store.GetString("PlayerName"), "Kim");
    EXPECT_EQ(store.GetInt("Tutorial"), 2);
}

TEST_F(PlayerName, AnEmptyNameIsNeitherConfirmableNorStored) {
    Open();
    struct Case {
        const char* name;
        bool usable;
    };
    for (const Case& c : {Case{"", false}, Case{"   ", false}, Case{"A", true}, Case{" Li ", true}}) {
        SCOPED_TRACE(std::string("'") + c.name + "'");
        store.DeleteAll();
        settings->PlayerNameTutorial->SetText(c.name);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(settings->PlayerNameTutorialButtonOK->activeSelf(), c.usable);
        settings->SetPlayerName();
        EXPECT_EQ(store.HasKey("PlayerName"), c.usable);
        EXPECT_EQ(store.GetInt("Tutorial"), c.usable ? 1 : 0);
    }
    // The options' confirm control follows its own field.
    settings->PlayerName->SetText("");
    world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(settings->PlayerNameOK->activeSelf());
    settings->PlayerName->SetText("Max");
    world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(settings->PlayerNameOK->activeSelf());
}

TEST_F(PlayerName, NamesKeepToSixteenCodePoints) {
    Open();
    // A field without its own limit still stores at most 16 letters.
    const std::string sixteen = "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB4\xD1\x80"
                                "\xD0\x92\xD0\xB5\xD0\xBB\xD0\xB8\xD0\xBA\xD0\xB8\xD0\xB9";  // 16 Cyrillic letters
    settings->PlayerNameTutorial->SetText(sixteen + "XYZ");
    settings->SetPlayerName();
    EXPECT_EQ(store.GetString("PlayerName"), sixteen);
}

TEST_F(PlayerName, OptionsShowTheStoredName) {
    store.SetInt("Tutorial", 1);
    Open();
    EXPECT_EQ(settings->PlayerNameTutorial->text, "") << "no suggestion once the tutorial is done";
    EXPECT_EQ(settings->PlayerName->text, "");
    store.SetString("PlayerName", "Robin");
    settings->PlayerName->SetText("typed");
    settings->OpenPlayerNameWindow();
    EXPECT_EQ(settings->PlayerName->text, "Robin");
    store.DeleteAll();
    settings->OpenPlayerNameWindow();
    EXPECT_EQ(settings->PlayerName->text, "");
}

TEST(PlayerNameLanguage, TheStoredLanguageIsMadeCurrent) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    auto& tables = eng::Localization::Instance();
    tables.EnsureLoaded();
    ASSERT_TRUE(tables.SetLanguage("English"));
    store.SetString("Localis", "Russian");
    world.CreateObject("Settings").AddComponent<game::WualitySetttings>();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(tables.currentLanguage(), "Russian");
    store.SetString("Localis", "Klingon");
    world.CreateObject("Settings2").AddComponent<game::WualitySetttings>();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(tables.currentLanguage(), "Russian") << "a language without a table changes nothing";
    tables.SetLanguage("English");
    core::SaveStore::SetCurrent(nullptr);
}

// The shipped garage: the window shows while the onboarding is open and
// its button stores the name and closes it.
TEST(PlayerNameWindow, GarageAsksOnceAfterTheTutorial) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        store.DeleteAll();
        store.SetInt("Tutorial", stage);
        eng::World world;
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world.loader().ReadBuildList(scenes, error)) << error;
        world.SetBuildList(scenes);
        ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
        world.Frame(1.0f / 60.0f);
        world.Frame(1.0f / 60.0f);
        eng::GameObject* window = world.FindIncludingInactive("PlayerNameWindow");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->activeInHierarchy(), stage == 0);
        if (stage != 0) continue;
        auto* field = world.Find("PlayerNameTutorial")->GetComponent<eng::InputField>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->characterLimit, 16);
        EXPECT_EQ(field->text, "Player");
        field->SetText("Alex");
        world.Frame(1.0f / 60.0f);
        eng::GameObject* ok = world.Find("PlayerNameTutorialButtonOK");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(world.System<eng::UISystem>().Click(*ok, error)) << error;
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(store.GetString("PlayerName"), "Alex");
        EXPECT_EQ(store.GetInt("Tutorial"), 1);
        EXPECT_FALSE(window->activeInHierarchy());
    }
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
} // namespace tutorial_test
