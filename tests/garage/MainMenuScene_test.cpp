#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PersonalBests.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "daily/DailyMissionsManager.h"
#include "progression/CarDependIcons.h"
#include "garage/ColorCahnger.h"
#include "garage/NavigationS.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureRecipes.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/levelControl.h"
#include "rewards/Case.h"
#include "rewards/GetCoins.h"
#include "shell/LoadingScreen.h"

// The shipped garage scene, driven through its buttons the way a player would.
class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        // A returning player: a first start puts the name window over the garage.
        store.SetInt("Tutorial", 1);
        // A player who has reached the first four levels of the map and the
        // first boss (the boss buttons open with level 20 on).
        for (int level : {0, 1, 2, 3, 20}) core::keys::SetLevelOpen(level, store);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world.loader().ReadBuildList(scenes, error)) << error;
        world.SetBuildList(scenes);
        ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
        Frame();
        scripts = world.Find("_Scripts");
        ASSERT_NE(scripts, nullptr);
        nav = scripts->GetComponent<game::NavigationS>();
        map = scripts->GetComponent<game::MapNavigation>();
        ASSERT_NE(nav, nullptr);
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }

    void Frame() { world.Frame(1.0f / 60.0f); }
    void Click(const std::string& name) {
        eng::GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        std::string error;
        ASSERT_TRUE(ui.Click(*o, error)) << name << ": " << error;
        Frame();
    }
    // A world's buttons come on screen when the player picks its tab.
    void ShowWorld(const std::string& tab) {
        Click(tab);
        for (int i = 0; i < 300 && map->Move; ++i) Frame();
    }
    bool Active(const std::string& name) const {
        eng::GameObject* o = world.FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }

    core::SaveStore store;
    eng::World world;
    eng::UISystem& ui = world.System<eng::UISystem>();
    eng::GameObject* scripts = nullptr;
    game::NavigationS* nav = nullptr;
    game::MapNavigation* map = nullptr;
};

TEST_F(MainMenuScene, HoldsTheObjectsOtherPartsFind) {
    eng::GameObject* missions = world.FindWithTag("Missions");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->name, "MissionsGO");
    EXPECT_NE(missions->GetComponent<game::MissionsManager>(), nullptr);
    EXPECT_EQ(map->MM, missions->GetComponent<game::MissionsManager>());
    eng::GameObject* race = world.FindIncludingInactive("StartRace");
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->tag, "StartRace");
    for (const char* name : {"Description", "Description_Arg"}) {
        eng::GameObject* label = world.FindIncludingInactive(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_NE(label->GetComponent<eng::LocalizedText>(), nullptr) << name;
    }
    // Level buttons are named by their level number and carry that number.
    // (20 to 22 are the boss buttons' levels.)
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 25, 26}) {
        eng::GameObject* button = world.FindIncludingInactive("LevelButton" + std::to_string(level));
        ASSERT_NE(button, nullptr) << level;
        auto* lc = button->GetComponent<game::levelControl>();
        ASSERT_NE(lc, nullptr) << level;
        EXPECT_EQ(lc->levelNum, level);
        EXPECT_GE(lc->Reward, 100);
        EXPECT_LE(lc->Reward, 700);
        EXPECT_TRUE(button->activeSelf()) << level;
    }
    ASSERT_EQ(nav->MenuPanel.size(), 6u);
    EXPECT_EQ(nav->MenuPanel[2]->name, "UpgradePanel");
    EXPECT_EQ(nav->MenuPanel[3]->name, "PaintPanel");
    EXPECT_EQ(nav->MenuPanel[4]->name, "VinylPanel");
    EXPECT_EQ(nav->MenuPanel[5]->name, "RimPanel");
    EXPECT_EQ(store.GetInt("CarPrice1"), 900); // seeded from the car table
    EXPECT_EQ(store.GetInt("EnginePrice0"), 100);
}

// The level panel's admitted-car strip has a painted picture for every car of the garage.
TEST_F(MainMenuScene, AdmittedCarIconsHaveAPictureForEveryCar) {
    auto* strip = world.FindObjectOfType<game::CarDependIcons>(true);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->CarIcons.size(), nav->CarsMenu.size());
    for (size_t car = 0; car < strip->CarIcons.size(); ++car) {
        EXPECT_EQ(strip->CarIcons[car], "art/cars/Car" + std::to_string(car));
        const auto* painter = eng::TextureRecipes::Instance().Find(strip->CarIcons[car]);
        ASSERT_NE(painter, nullptr);
        EXPECT_FALSE((*painter)(strip->CarIcons[car]).Empty()) << car;
    }
}

TEST_F(MainMenuScene, PlayerGoesFromTheGarageToARace) {
    EXPECT_TRUE(Active("GaragePanel"));
    EXPECT_FALSE(Active("MapPanel"));
    Click("StartButton");
    EXPECT_FALSE(Active("GaragePanel"));
    ASSERT_TRUE(Active("MapPanel"));
    EXPECT_FALSE(world.Find("StartRace")->GetComponent<eng::Button>()->interactable);

    ShowWorld("TabPort");
    Click("LevelButton3");
    EXPECT_EQ(map->LevelName, "Port");
    EXPECT_EQ(map->LevelID, 2);
    EXPECT_TRUE(map->Move);
    EXPECT_EQ(game::MissionsManager::Find()->CurrentLevel, 3);
    EXPECT_TRUE(world.Find("StartRace")->GetComponent<eng::Button>()->interactable);
    for (int i = 0; i < 300 && map->Move; ++i) Frame();
    EXPECT_FALSE(map->Move);

    ShowWorld("TabPort");
    Click("BossButton0");
    EXPECT_TRUE(Active("BossPanel0"));
    EXPECT_FALSE(world.Find("StartRace")->GetComponent<eng::Button>()->interactable);
    Click("BossCardClose0");
    EXPECT_FALSE(Active("BossPanel0"));

    Click("LevelButton2");
    Click("MapBack");
    EXPECT_TRUE(Active("GaragePanel"));
    Click("StartButton");
    Click("StartRace");
    EXPECT_EQ(store.GetInt("CurrentCar"), 0);
    // The loading curtain now stands between the player and the map.
    std::string error;
    EXPECT_FALSE(ui.Click(*world.Find("MapBack"), error));
    EXPECT_NE(error.find("covered by"), std::string::npos) << error;
}

TEST_F(MainMenuScene, ShopPanelOpensFromTheCoinsAndCloses) {
    EXPECT_FALSE(Active("ShopPanel"));
    Click("CoinPlus");
    EXPECT_TRUE(Active("ShopPanel"));
    Click("ShopClose");
    EXPECT_FALSE(Active("ShopPanel"));
}

TEST_F(MainMenuScene, ASecondLoadKeepsOneCarrierAndOneOverlayWithTheirValues) {
    auto* carrier = game::MissionsManager::Find();
    auto* overlay = world.FindObjectOfType<game::LoadingScreen>();
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(overlay, nullptr);
    carrier->CurrentLevel = 6;
    carrier->RevardMoney = 240;
    overlay->Replay = true;
    ASSERT_TRUE(world.LoadScene("MainMenu"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(world.FindObjectsOfType<game::MissionsManager>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<game::LoadingScreen>(true).size(), 1u);
    EXPECT_EQ(game::MissionsManager::Find(), carrier);
    EXPECT_EQ(carrier->CurrentLevel, 6);
    EXPECT_EQ(carrier->RevardMoney, 240);
    EXPECT_TRUE(world.FindObjectOfType<game::LoadingScreen>()->Replay);
}

// The reset object empties the store; the next garage start must write the
// first-run paint again, before the showroom car takes its colours.
TEST_F(MainMenuScene, AfterADeleteAllTheNextGarageStartWritesTheFirstRunPaint) {
    EXPECT_EQ(store.GetInt("FirstStart"), 1);
    store.SetInt("CarColor10", 5); // the player repaints car 0
    store.DeleteAll();
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    Frame();
    EXPECT_EQ(store.GetInt("FirstStart"), 1);
    const int color1[7] = {68, 1, 49, 68, 24, 1, 1};
    for (int car = 0; car < 7; ++car) EXPECT_EQ(store.GetInt("CarColor1" + std::to_string(car)), color1[car]) << car;
    EXPECT_EQ(store.GetInt("CarColor25"), 17);
    EXPECT_EQ(store.GetInt("CarColor26"), 24);
    EXPECT_EQ(store.GetInt("Car0"), 1);
    EXPECT_EQ(store.GetInt("CarGr0"), 1);
    EXPECT_EQ(store.GetInt("Level0"), 1);

    eng::GameObject* showroom = world.FindWithTag("CarMenu");
    ASSERT_NE(showroom, nullptr);
    auto* look = showroom->GetComponentInChildren<game::ColorCahnger>(true);
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(look->Zone1.empty());
    auto* paint = look->Zone1.front().get() ? look->Zone1.front().get()->GetComponentInChildren<eng::Renderer>(true)
                                            : nullptr;
    ASSERT_NE(paint, nullptr);
    const eng::Color shown = paint->material.MainColor(), wanted = look->PaletteColor(68);
    EXPECT_TRUE(shown.r == wanted.r && shown.g == wanted.g && shown.b == wanted.b);

    // Once written, a later start leaves the player's paint alone.
    store.SetInt("CarColor10", 5);
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    Frame();
    EXPECT_EQ(store.GetInt("CarColor10"), 5);
}

// Big numbers stay off their neighbours: a six-figure purse clear of the
// coin pill's plus, a long daily count clear of its prize coin.
TEST_F(MainMenuScene, LongNumbersKeepClearOfTheirNeighbours) {
    auto rect = [&](const char* name) { return world.Find(name)->GetComponent<eng::UIRect>()->screenRect(); };
    Click("DailyButton");
    Frame();
    EXPECT_FALSE(rect("CoinsLabel").Overlaps(rect("CoinPlus")));
    for (const char* pair : {"1", "2", "3"})
        EXPECT_FALSE(rect(("DailyState" + std::string(pair)).c_str()).Overlaps(rect(("DailyPrizeIco" + std::string(pair)).c_str())))
            << pair;
    // An opened case offers its prize above the way back, with room between.
    for (const char* name : {"CaseMenu", "CaseTake", "CaseBack"}) world.FindIncludingInactive(name)->SetActive(true);
    ui.Layout();
    EXPECT_FALSE(rect("CaseTake").Inset(-6.0f).Overlaps(rect("CaseBack")));
}

// The medal a race wears on the map stays off the gold tag of its mission.
TEST_F(MainMenuScene, AWonMedalKeepsClearOfTheRacesMissionTag) {
    core::keys::SetRecordMedal(0, 2, store);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    Frame();
    map = world.Find("_Scripts")->GetComponent<game::MapNavigation>();
    Click("StartButton");
    ShowWorld("TabForest");
    ui.Layout();
    eng::GameObject* medal = world.Find("LevelButton0")->FindChild("Medal");
    ASSERT_NE(medal, nullptr);
    ASSERT_TRUE(medal->activeInHierarchy());
    const eng::Rect badge = medal->GetComponent<eng::UIRect>()->screenRect();
    const eng::Rect tag = world.Find("MissionButton10")->GetComponent<eng::UIRect>()->screenRect();
    EXPECT_FALSE(badge.Overlaps(tag));
}

// A cup that is not open yet wears a padlock, and a press on it says what
// opens it instead of doing nothing; an open cup wears none.
TEST_F(MainMenuScene, ALockedCupShowsItsPadlockAndSaysWhatOpensIt) {
    // The first Forest cup opens with the third race, not reached here.
    store.SetInt(core::keys::kLevel.Of(2), 0);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    Frame();
    map = world.Find("_Scripts")->GetComponent<game::MapNavigation>();
    Click("StartButton");
    ShowWorld("TabForest");
    EXPECT_FALSE(Active("CupLock1"));
    ASSERT_TRUE(Active("CupLock0"));
    EXPECT_FALSE(world.Find("CupButton0")->GetComponent<eng::Button>()->IsInteractable());
    Click("CupLock0");
    EXPECT_EQ(world.Find("Description")->GetComponent<eng::LocalizedText>()->phrase, "CupLockedHint");
}

// In the settings window a slider's knob stays between its "−" and "+" at
// either end, and the language in use is the one marked.
TEST_F(MainMenuScene, SettingsKnobsKeepClearAndTheLanguageInUseIsMarked) {
    auto rect = [&](const std::string& name) { return world.Find(name)->GetComponent<eng::UIRect>()->screenRect(); };
    Click("OptionsButton");
    for (const std::string slider : {"OptSoundVolume", "OptMusicVolume", "OptShadow"}) {
        auto* control = world.Find(slider)->GetComponent<eng::Slider>();
        ASSERT_NE(control, nullptr) << slider;
        for (float end : {control->minValue, control->maxValue}) {
            control->SetValueWithoutNotify(end);
            Frame();
            ui.Layout();
            for (const char* button : {"Down", "Up"})
                EXPECT_FALSE(rect(slider + "Handle").Overlaps(rect(slider + button))) << slider << button << " at " << end;
        }
    }
    eng::Localization& phrases = eng::Localization::Instance();
    const std::string before = phrases.currentLanguage();
    for (const char* language : {"Russian", "English"}) {
        ASSERT_TRUE(phrases.SetLanguage(language));
        Frame();
        EXPECT_EQ(Active("OptRussianLit"), std::string(language) == "Russian") << language;
        EXPECT_EQ(Active("OptEnglishLit"), std::string(language) == "English") << language;
    }
    phrases.SetLanguage(before);
}

// The plate over the showroom names the car on show, and follows the row.
TEST_F(MainMenuScene, TheNamePlateFollowsTheCarOnShow) {
    auto plate = [&] { return world.Find("CarNamePlateText")->GetComponent<eng::LocalizedText>()->phrase; };
    EXPECT_EQ(plate(), "CarName0");
    Click("NextCarButton");
    Frame();
    EXPECT_EQ(plate(), "CarName1");
    Click("PrevCarButton");
    Frame();
    EXPECT_EQ(plate(), "CarName0");
    EXPECT_FALSE(world.Find("CarNamePlateText")->GetComponent<eng::Text>()->text.empty());
}

// The card beside the showroom tells the car's class and what it has, and
// follows both the row of cars and a bought upgrade.
TEST_F(MainMenuScene, TheStatsCardFollowsTheCarOnShowAndItsUpgrades) {
    auto text = [&](const char* name) { return world.Find(name)->GetComponent<eng::Text>()->text; };
    auto fill = [&](const char* name) { return world.Find(name)->GetComponent<eng::UIImage>()->fillAmount; };
    auto classPhrase = [&] { return world.Find("CarClassText")->GetComponent<eng::LocalizedText>()->phrase; };
    EXPECT_EQ(classPhrase(), "CarClass0");
    EXPECT_EQ(text("StatEngineValue"), "95 km/h");
    EXPECT_EQ(text("StatWheelsValue"), "1.40");
    const float before = fill("StatEngineBar");
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(before, fill("StatEngineReach")) << "the faint part shows what the upgrades add";

    store.SetInt("Coins", 1000);
    nav->BuyEngine();
    Frame();
    EXPECT_EQ(store.GetInt("EngineU0"), 1);
    EXPECT_EQ(text("StatEngineValue"), "100 km/h");
    EXPECT_GT(fill("StatEngineBar"), before);

    // The buggy, first car of the second group, and back round the row to the first car.
    struct Step {
        const char* button;
        int clicks;
        const char* group;
        const char* speed;
    };
    for (const Step step : {Step{"NextCarButton", 3, "CarClass1", "100 km/h"}, Step{"PrevCarButton", 3, "CarClass0", "100 km/h"}}) {
        for (int i = 0; i < step.clicks; ++i) Click(step.button);
        Frame();
        EXPECT_EQ(classPhrase(), step.group) << step.button;
        EXPECT_EQ(text("StatEngineValue"), step.speed) << step.button;
    }
}

// Entering the case view, its controls wait out the entrance (1.5 s of game
// time) while the case drops onto its place, where it rests when they come.
TEST_F(MainMenuScene, TheCaseSettlesAsItsControlsCome) {
    auto* view = world.FindObjectOfType<game::Case>();
    ASSERT_NE(view, nullptr);
    eng::GameObject* box = world.FindIncludingInactive("CaseBox");
    ASSERT_NE(box, nullptr);
    const float rest = box->transform().localPosition.y;
    view->CaseAnimation();
    float seconds = 0.0f, highest = rest;
    for (; seconds < 1.4f; seconds += 1.0f / 60.0f) {
        Frame();
        highest = std::max(highest, box->transform().localPosition.y);
        ASSERT_FALSE(Active("CaseOpenControls")) << seconds;
        ASSERT_FALSE(Active("CaseBack")) << seconds;
    }
    EXPECT_GT(highest, rest + 20.0f) << "the case was still while the controls waited";
    for (; seconds < 1.6f; seconds += 1.0f / 60.0f) Frame();
    EXPECT_TRUE(Active("CaseOpenControls"));
    EXPECT_TRUE(Active("CaseBack"));
    EXPECT_FLOAT_EQ(box->transform().localPosition.y, rest);
}

// The Forest long level and the Forest cup share their number with the first
// Forest race: choosing either must not list that race's finishes.
TEST_F(MainMenuScene, TheLongLevelPanelListsNoRaceFinishes) {
    core::PersonalBests::Record(0, {54.84f, "2026-12-24", 0}, store);
    auto bestTimes = [&] { return world.Find("BestTimes")->GetComponent<eng::Text>()->text; };
    Click("StartButton");
    ShowWorld("TabForest");
    Click("LevelButton0");
    Frame();
    EXPECT_NE(bestTimes(), "");
    Click("LongLevelButton0");
    Frame();
    EXPECT_EQ(bestTimes(), "");
    // Nor does a cup, which starts on that race, list its finishes over the cup's terms.
    Click("LevelButton0");
    Frame();
    EXPECT_NE(bestTimes(), "");
    Click("CupButton0");
    Frame();
    EXPECT_EQ(bestTimes(), "");
}

// From 4:3 to 21:9 and on a portrait window, every control of the garage and
// the map is on screen, reachable by a pointer at its centre, the race button
// keeps clear of the level description, and the map never scrolls past its ends.
TEST_F(MainMenuScene, EveryWindowShapeKeepsTheControlsUsable) {
    const eng::Vec2 sizes[] = {{800, 480}, {1280, 720}, {1024, 768}, {2560, 1080}, {720, 900}};
    auto reachable = [&](const char* name) {
        eng::GameObject* o = world.Find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* control = o->GetComponent<eng::Selectable>();
        ASSERT_NE(control, nullptr) << name;
        std::string error;
        EXPECT_TRUE(ui.ReachableAtCentre(*o, *control, error)) << error;
    };
    for (const eng::Vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ui.SetOutputSize(size);
        for (const char* name : {"PrevCarButton", "NextCarButton", "StartButton", "CoinPlus"}) reachable(name);
        Click("StartButton");
        for (const char* name : {"MapBack", "TabForest", "TabPort", "TabCanyon", "TabCliff", "TabDesert", "TabWinter",
                                 "TabCity", "TabCave", "CoinPlus", "StartRace"})
            reachable(name);
        const eng::Rect race = world.Find("StartRace")->GetComponent<eng::UIRect>()->screenRect();
        const eng::Rect info = world.Find("LevelInfo")->GetComponent<eng::UIRect>()->screenRect();
        EXPECT_FALSE(race.Overlaps(info));
        // At either end of the map, the map still fills its view (no void past its ends),
        // and a view taller than the map's band has the world's sky and ground over and under it.
        auto covered = [&](const char* section) {
            const eng::Rect view = world.Find("MapScroll")->GetComponent<eng::UIRect>()->screenRect();
            const eng::Rect content = world.Find("MapContent")->GetComponent<eng::UIRect>()->screenRect();
            EXPECT_LE(content.x, view.x + 0.5f);
            EXPECT_GE(content.x + content.w, view.x + view.w - 0.5f);
            const eng::Rect sky =
                world.Find(std::string("SectionSkyTop") + section)->GetComponent<eng::UIRect>()->screenRect();
            const eng::Rect ground =
                world.Find(std::string("SectionGround") + section)->GetComponent<eng::UIRect>()->screenRect();
            EXPECT_LE(sky.y, view.y + 0.5f) << section;
            EXPECT_GE(ground.y + ground.h, view.y + view.h - 0.5f) << section;
        };
        ShowWorld("TabForest");
        ui.Layout();
        covered("Forest");
        ShowWorld("TabCliff");
        ui.Layout();
        reachable("LevelButton7");
        // The tags of the first Cliff race sit either side of it, near the
        // world's left end: both stay whole inside the map's view.
        for (const char* tag : {"MissionButton32", "MissionButton30"}) {
            const eng::Rect view = world.Find("MapScroll")->GetComponent<eng::UIRect>()->screenRect();
            const eng::Rect r = world.Find(tag)->GetComponent<eng::UIRect>()->screenRect();
            EXPECT_GE(r.x, view.x) << tag;
            EXPECT_LE(r.x + r.w, view.x + view.w) << tag;
        }
        ShowWorld("TabCave");
        ui.Layout();
        covered("Cave");
        reachable("LevelButton15");
        Click("MapBack");
    }
}

// Nothing drawn over the garage's own view may sit on one of its controls, at
// any window shape: the stats card, and in a developer run the menu, which
// folds into a tab (both the tab and its open list).
TEST_F(MainMenuScene, TheStatsCardAndTheDeveloperMenuCoverNoGarageControl) {
    struct Restore {
        ~Restore() { game::GetCoins::AllowDeveloperMenu(false); }
    } restore;
    game::GetCoins::AllowDeveloperMenu(true);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    Frame();
    ASSERT_TRUE(Active("DevToggle"));
    ASSERT_TRUE(Active("CarStatsPanel"));
    const char* controls[] = {"PrevCarButton", "NextCarButton", "StartButton", "CoinPlus", "DailyButton",
                              "CaseButton", "OptionsButton", "UpgradeButton", "PaintButton", "VinylButton",
                              "RimButton", "DevToggle"};
    for (const eng::Vec2 size : {eng::Vec2{1280, 720}, eng::Vec2{1024, 768}, eng::Vec2{2560, 1080}, eng::Vec2{720, 900}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        ui.SetOutputSize(size);
        for (bool open : {false, true}) {
            SCOPED_TRACE(open ? "list open" : "list folded");
            ui.Layout();
            for (const char* name : controls) {
                eng::GameObject* o = world.Find(name);
                ASSERT_NE(o, nullptr) << name;
                auto* control = o->GetComponent<eng::Selectable>();
                ASSERT_NE(control, nullptr) << name;
                EXPECT_TRUE(ui.ReachableAtCentre(*o, *control, error)) << error;
                if (std::string(name) == "DevToggle") continue;
                // Not even an edge of a control under the menu.
                const eng::Rect r = o->GetComponent<eng::UIRect>()->screenRect();
                for (const char* part : {"CarStatsPanel", "DevToggle", "DevList"}) {
                    if (!Active(part)) continue;
                    EXPECT_FALSE(world.Find(part)->GetComponent<eng::UIRect>()->screenRect().Overlaps(r))
                        << part << " over " << name;
                }
            }
            Click("DevToggle");
            EXPECT_EQ(Active("DevList"), !open);
        }
    }
}
