#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/CupButton.h"
#include "progression/CupManager.h"
#include "progression/MapNavigation.h"
#include "progression/MissionsManager.h"
#include "progression/levelControl.h"

namespace {

struct CupWorld {
    core::SaveStore store;
    eng::World world;
    game::CupManager* cup = nullptr;
    game::MissionsManager* carrier = nullptr;
    game::MapNavigation* map = nullptr;
    eng::Button* race = nullptr;
    std::vector<game::levelControl*> levels;

    CupWorld() {
        core::SaveStore::SetCurrent(&store);
        carrier = &world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        cup = &world.CreateObject("CupManager").AddComponent<game::CupManager>();
        for (int i = 0; i < 6; ++i) cup->OponentNamesBase.push_back("Rival" + std::to_string(i));
        cup->BossNames = {"", "BossOne", "BossTwo"};
        map = &world.CreateObject("_Scripts").AddComponent<game::MapNavigation>();
        eng::GameObject& r = world.CreateObject("StartRace");
        r.tag = "StartRace";
        r.AddComponent<eng::UIImage>();
        race = &r.AddComponent<eng::Button>();
        world.CreateObject("Description").AddComponent<eng::LocalizedText>();
        world.CreateObject("Description_Arg").AddComponent<eng::LocalizedText>();
        const struct {
            core::levelNames world;
            int scene, level;
            core::Weather weather;
        } races[] = {{core::levelNames::Port, 1, 2, core::Weather::Rain}, {core::levelNames::Port, 2, 3, core::Weather::Sunny},
                     {core::levelNames::Forest, 2, 1, core::Weather::Sunny}};
        for (const auto& r : races) {
            auto& l = world.CreateObject("LevelButton" + std::to_string(r.level)).AddComponent<game::levelControl>();
            l.Level = r.world;
            l.TypeLevelNum = r.scene;
            l.levelNum = r.level;
            l.WeatherParticles = r.weather;
            l.TypeParticles = core::LevelTypeForPaticles::Gravi;
            levels.push_back(&l);
        }
        world.Frame(1.0f / 60.0f);
    }
    ~CupWorld() { core::SaveStore::SetCurrent(nullptr); }

    game::CupButton& Button(const char* name, bool boss) {
        auto& b = world.CreateObject(name).AddComponent<game::CupButton>();
        b.Levels = levels;
        b.Reward = 900;
        b.BossCup = boss;
        b.BossNUM = boss ? 2 : 0;
        b.LevelToUnlock = 6;
        b.CarGrToUnlock = 2;
        b.CarReward1 = 5;
        b.CarReward2 = 6;
        world.Frame(1.0f / 60.0f);
        return b;
    }
};

TEST(CupButton, EachCupStartsFreshWithThreeDifferentRivals) {
    CupWorld w;
    game::CupButton& first = w.Button("CupButton0", false);
    for (int round = 0; round < 20; ++round) {
        first.SetCup();
        const std::set<std::string> names = {w.cup->OponentName1, w.cup->OponentName2, w.cup->OponentName3};
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(w.cup->OponentNames.size(), 3u) << "three of six names drawn";
        w.cup->PLayerScore = 7;  // a cup played a while
        w.cup->NextLevel = 3;
    }
    EXPECT_TRUE(w.cup->CupOn);
    EXPECT_FALSE(w.cup->BossCup);
    EXPECT_EQ(w.cup->PLayerScore, 7);
    first.SetCup();
    EXPECT_EQ(w.cup->PLayerScore, 0);
    EXPECT_EQ(w.cup->NextLevel, 1);
    ASSERT_EQ(w.cup->RaceCount(), 3);
    EXPECT_EQ(w.cup->cupLevels[1].SceneName(), "Port2");
    EXPECT_EQ(w.cup->cupLevels[2].SceneName(), "Forest2");
    EXPECT_EQ(w.cup->LevelToUnlock, 0) << "an ordinary cup opens nothing";
    EXPECT_EQ(w.cup->CarReward1, 0) << "an ordinary cup leaves the car rewards as they were";
    // The first race on the map, with its weather.
    EXPECT_EQ(w.map->LevelName, "Port");
    EXPECT_EQ(w.map->LevelID, 1);
    EXPECT_EQ(w.carrier->CurrentLevel, 2);
    EXPECT_EQ(core::keys::RaceWeather(w.store), 1);
    EXPECT_TRUE(w.race->interactable);
}

TEST(CupButton, ABossCupRacesItsBossAndCarriesItsRewards) {
    CupWorld w;
    w.Button("BossCupButton2", true).SetCup();
    EXPECT_TRUE(w.cup->BossCup);
    EXPECT_EQ(w.cup->OponentName1, "BossTwo");
    EXPECT_EQ(w.carrier->BossNumber, 2);
    EXPECT_EQ(w.cup->LevelToUnlock, 6);
    EXPECT_EQ(w.cup->CarGrToUnlock, 2);
    EXPECT_EQ(w.cup->CarReward1, 5);
    EXPECT_EQ(w.cup->CarReward2, 6);
}

TEST(CupButton, AnotherCarNeededStillSetsTheCupUpButKeepsTheRaceButtonGrey) {
    CupWorld w;
    game::CupButton& b = w.Button("CupButton1", false);
    b.CarDepend = true;
    b.CarDependList = {3, 6};  // the chosen car is 0
    b.SetCup();
    EXPECT_TRUE(b.NeedOtherCar);
    EXPECT_FALSE(w.race->interactable);
    EXPECT_TRUE(w.cup->CupOn);
    EXPECT_EQ(w.cup->RaceCount(), 3);
    EXPECT_TRUE(w.map->Move);
}

TEST(CupButton, ACupWithoutRacesOrNamesSetsNothingUp) {
    CupWorld w;
    game::CupButton& empty = w.Button("CupButton2", false);
    empty.Levels.clear();
    empty.SetCup();
    EXPECT_FALSE(w.cup->CupOn);
    w.cup->OponentNamesBase = {"A", "B"};
    game::CupButton& few = w.Button("CupButton3", false);
    few.SetCup();
    EXPECT_FALSE(w.cup->CupOn) << "three different rivals need three names";
}

} // namespace
