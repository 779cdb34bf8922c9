#include <gtest/gtest.h>

#include <cmath>

#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "progression/FastLevelSelectImg.h"
#include "progression/MapButton.h"
#include "progression/MapNavigation.h"
#include "progression/MenuLevelNum.h"
#include "progression/MissionsManager.h"
#include "shell/Logo.h"

namespace {

const eng::Color kGreen(155, 191, 40, 255);
const eng::Color kGrey(175, 175, 175, 255);

// A map built in code: scroll view with content and marker, the race button,
// the carrier and the map controller.
struct MapWorld {
    core::SaveStore store;
    eng::World world;
    game::MissionsManager* carrier = nullptr;
    eng::ScrollRect* scroll = nullptr;
    eng::UIRect* content = nullptr;
    eng::UIRect* marker = nullptr;
    eng::GameObject* raceButton = nullptr;
    game::MapNavigation* map = nullptr;

    explicit MapWorld(int lastLevel = 0) {
        core::SaveStore::SetCurrent(&store);
        carrier = &world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        carrier->LastLevel = lastLevel;
        carrier->LastMission = true;
        eng::GameObject& view = world.CreateObject("Scroll");
        view.AddComponent<eng::UIRect>();
        scroll = &view.AddComponent<eng::ScrollRect>();
        eng::GameObject& c = world.CreateObject("MapContent", &view.transform());
        content = &c.AddComponent<eng::UIRect>();
        scroll->content = content;
        marker = &world.CreateObject("MapCoord", &c.transform()).AddComponent<eng::UIRect>();
        raceButton = &world.CreateObject("StartRace");
        raceButton->tag = "StartRace";
        raceButton->AddComponent<eng::UIImage>();
        raceButton->AddComponent<eng::Button>();
        eng::GameObject& scripts = world.CreateObject("_Scripts");
        map = &scripts.AddComponent<game::MapNavigation>();
        map->MapContent = content;
        map->MapCoord = marker;
        map->Scroll = &view;
        map->xPosMin = -100.0f;
        map->xPosMax = 500.0f;
        map->LevelName = "Forest";
        world.Frame(1.0f / 60.0f);
    }
    ~MapWorld() { core::SaveStore::SetCurrent(nullptr); }

    eng::GameObject& Button(float x) {
        eng::GameObject& b = world.CreateObject("LevelButton", &content->gameObject().transform());
        b.transform().localPosition = {x, 40.0f, 0.0f};
        return b;
    }
    bool RaceReady() const {
        return raceButton->GetComponent<eng::Button>()->interactable &&
               raceButton->GetComponent<eng::UIImage>()->color == kGreen;
    }
    bool RaceGrey() const {
        return !raceButton->GetComponent<eng::Button>()->interactable &&
               raceButton->GetComponent<eng::UIImage>()->color == kGrey;
    }
};

} // namespace

TEST(MapNavigation, MarkerIsClampedToItsBoundsInclusive) {
    struct Case {
        float buttonX, expected;
    } cases[] = {{-150.0f, -100.0f}, {-100.0f, -100.0f}, {-99.5f, -99.5f}, {0.0f, 0.0f},
                 {499.0f, 499.0f},   {500.0f, 500.0f},   {720.0f, 500.0f}};
    MapWorld m;
    for (const Case& c : cases) {
        m.map->MoveToLevelTransform(&m.Button(c.buttonX));
        EXPECT_EQ(m.map->xPos, c.expected) << "button at " << c.buttonX;
        EXPECT_EQ(m.marker->transform().localPosition.x, c.expected);
        EXPECT_EQ(m.marker->transform().localPosition.y, 0.0f); // the button's own y is not taken
        EXPECT_FALSE(m.map->Move); // placing the marker does not scroll
    }
}

TEST(MapNavigation, ScrollStopsWithinFiveUnitsWithDraggingOffMeanwhile) {
    MapWorld m;
    m.map->MoveToLevelTransform(&m.Button(300.0f));
    m.map->MoveCamera();
    int frames = 0;
    while (m.map->Move && frames < 1000) {
        m.world.Frame(1.0f / 60.0f);
        ++frames;
        if (m.map->Move) {
            EXPECT_FALSE(m.scroll->enabled()) << "frame " << frames;
            EXPECT_EQ(m.map->Dist.x, -300.0f);
        }
    }
    ASSERT_FALSE(m.map->Move);
    EXPECT_GT(frames, 10); // it eases, it does not jump
    EXPECT_TRUE(m.scroll->enabled());
    float gap = std::fabs(m.content->transform().localPosition.x - -300.0f);
    EXPECT_LT(gap, 5.0f);
    EXPECT_GT(gap, 0.0f); // stops near the target, not on it
    // Arrived: the content stays where it stopped.
    float stopped = m.content->transform().localPosition.x;
    m.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(m.content->transform().localPosition.x, stopped);
}

TEST(MapNavigation, StopCameraEndsTheScrollAndANewSelectionRetargets) {
    MapWorld m;
    m.map->MoveToLevelTransform(&m.Button(400.0f));
    m.map->MoveCamera();
    m.world.Frame(1.0f / 60.0f);
    m.map->MoveToLevelTransform(&m.Button(-50.0f));
    for (int i = 0; i < 600 && m.map->Move; ++i) m.world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(m.content->transform().localPosition.x, 50.0f, 5.0f);
    m.map->MoveCamera();
    m.map->StopCamera();
    m.world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(m.map->Move);
}

TEST(MapNavigation, BossPanelDisablesTheRaceButtonUntilAnotherSelection) {
    MapWorld m;
    eng::GameObject& boss0 = m.world.CreateObject("Boss0");
    eng::GameObject& boss1 = m.world.CreateObject("Boss1");
    boss0.SetActive(false);
    boss1.SetActive(false);
    m.map->BossPanel = {&boss0, &boss1};
    game::MapNavigation::SetRaceButton(m.world, true);
    ASSERT_TRUE(m.RaceReady());
    m.map->OpenBossPanel(1);
    EXPECT_TRUE(boss1.activeSelf());
    EXPECT_FALSE(boss0.activeSelf());
    EXPECT_TRUE(m.RaceGrey());
    m.map->CloseBossPanel();
    EXPECT_FALSE(boss1.activeSelf());
    EXPECT_TRUE(m.RaceGrey()); // closing alone does not enable it
    game::MapNavigation::SetRaceButton(m.world, true);
    EXPECT_TRUE(m.RaceReady());
    m.map->DisableRaceButton();
    EXPECT_TRUE(m.RaceGrey());
}

TEST(MapNavigation, StartTakesTheLastRaceFromTheCarrier) {
    MapWorld m(7);
    EXPECT_EQ(m.map->LevelID, 7);
    EXPECT_EQ(m.map->LevelName, "Forest");
    EXPECT_EQ(m.map->MM, m.carrier);
    EXPECT_FALSE(m.carrier->LastMission);
    m.map->SetCurrentLevel(12);
    m.map->SetNextOpenLevel(13);
    m.map->NameLevel("Cliff");
    m.map->NumLevel(2);
    EXPECT_EQ(m.carrier->CurrentLevel, 12);
    EXPECT_EQ(m.carrier->NextLevelToOpen, 13);
    EXPECT_EQ(m.map->LevelName, "Cliff");
    EXPECT_EQ(m.map->LevelID, 2);
}

TEST(FastLevelSelectImg, TabLightsInsideItsRangeAndKeepsItsLookOnTheBounds) {
    MapWorld m;
    eng::GameObject& lit = m.world.CreateObject("Lit");
    eng::GameObject& unlit = m.world.CreateObject("Unlit");
    auto& tab = m.world.CreateObject("Tab").AddComponent<game::FastLevelSelectImg>();
    tab.MN = m.map;
    tab.min = -200.0f;
    tab.max = 0.0f;
    tab.selected = &lit;
    tab.selectedNo = &unlit;
    struct Case {
        float x;
        bool lit;
    } cases[] = {{-100.0f, true}, {0.0f, true}, {50.0f, false}, {-200.0f, false}, {-201.0f, false}, {-199.0f, true}};
    for (const Case& c : cases) {
        m.content->transform().localPosition.x = c.x;
        m.world.Frame(1.0f / 60.0f);
        EXPECT_EQ(lit.activeSelf(), c.lit) << "content x " << c.x;
        EXPECT_EQ(unlit.activeSelf(), !c.lit) << "content x " << c.x;
    }
}

TEST(MenuLevelNum, BadgeFollowsTheMissionFlag) {
    MapWorld m;
    eng::GameObject& badge = m.world.CreateObject("Badge");
    auto& num = m.world.CreateObject("Level").AddComponent<game::MenuLevelNum>();
    num.MissionIcon = &badge;
    m.world.Frame(0.05f);
    EXPECT_FALSE(badge.activeSelf());
    num.HaveMission = true;
    m.world.Frame(0.05f);
    EXPECT_TRUE(badge.activeSelf());
}

TEST(MapButton, EasesToItsPointAndStaysPinned) {
    MapWorld m;
    auto& button = m.world.CreateObject("Jump").AddComponent<game::MapButton>();
    button.Content = m.content;
    button.x = 120.0f;
    button.y = -30.0f;
    m.world.Frame(1.0f / 60.0f);
    EXPECT_EQ(m.content->transform().localPosition.x, 0.0f); // not before it is pressed
    button.MoveCamera();
    for (int i = 0; i < 600; ++i) m.world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(m.content->transform().localPosition.x, -120.0f, 0.01f);
    EXPECT_NEAR(m.content->transform().localPosition.y, 30.0f, 0.01f);
    EXPECT_TRUE(button.Move);
    m.content->transform().localPosition.x = 0.0f; // a drag cannot take it away for long
    for (int i = 0; i < 600; ++i) m.world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(m.content->transform().localPosition.x, -120.0f, 0.01f);
}

TEST(MapNavigation, StartRemovesTheBootLogo) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    {
        eng::World world;
        eng::GameObject& logo = world.CreateObject("Logo");
        logo.AddComponent<game::Logo>().WaitTime = 10.0f;
        world.Frame(1.0f / 60.0f);
        world.CreateObject("_Scripts").AddComponent<game::MapNavigation>();
        for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
        EXPECT_EQ(world.FindObjectOfType<game::Logo>(true), nullptr);
    }
    core::SaveStore::SetCurrent(nullptr);
}
