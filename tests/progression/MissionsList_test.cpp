#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "progression/MapNavigation.h"
#include "progression/MissionCompliteCheck.h"
#include "progression/MissionsList.h"
#include "progression/MissionsManager.h"

namespace {

namespace keys = core::keys;
using core::LevelMissionType;

// The map's pieces a mission button talks to, built in code.
struct MissionWorld {
    core::SaveStore store;
    eng::World world;
    game::MissionsManager* carrier = nullptr;
    game::MapNavigation* map = nullptr;
    eng::Button* race = nullptr;
    eng::LocalizedText* description = nullptr;
    eng::LocalizedText* args = nullptr;

    MissionWorld() {
        core::SaveStore::SetCurrent(&store);
        eng::GameObject& m = world.CreateObject("MissionsGO");
        m.tag = "Missions";
        carrier = &m.AddComponent<game::MissionsManager>();
        map = &world.CreateObject("_Scripts").AddComponent<game::MapNavigation>();
        eng::GameObject& r = world.CreateObject("StartRace");
        r.tag = "StartRace";
        r.AddComponent<eng::UIImage>();
        race = &r.AddComponent<eng::Button>();
        race->interactable = false;
        description = &world.CreateObject("Description").AddComponent<eng::LocalizedText>();
        args = &world.CreateObject("Description_Arg").AddComponent<eng::LocalizedText>();
    }
    ~MissionWorld() { core::SaveStore::SetCurrent(nullptr); }

    game::MissionsList& Mission(LevelMissionType type, int level = 2, int scene = 1) {
        eng::GameObject& o = world.CreateObject("MissionButton21");
        o.AddComponent<eng::UIImage>();
        o.AddComponent<eng::Button>();
        auto& m = o.AddComponent<game::MissionsList>();
        m.BossNumber = 2;
        m.MissionNum = 1;
        m.LevelName = core::levelNames::Port;
        m.LevelGlobalNum = level;
        m.Level = scene;
        m.LevelMissType = type;
        m.nTime = 80.0f;
        m.nObj = 3;
        m.RevardMoney = 250;
        m.WeatherType = core::Weather::Rain;
        m.LevelTypeParticles = core::LevelTypeForPaticles::Gravi;
        world.Frame(1.0f / 60.0f);
        return m;
    }
};

// The goal line the map shows for each kind of mission.
TEST(MissionsList, DescriptionNamesTheGoal) {
    const struct {
        LevelMissionType type;
        const char* description;
        const char* args;
        std::vector<std::string> arguments;
    } cases[] = {
        {LevelMissionType::WinWood, "WinWood", "", {}},
        {LevelMissionType::WinBronze, "WinBronze", "", {}},
        {LevelMissionType::WinSilver, "WinSilver", "", {}},
        {LevelMissionType::WinGold, "WinGold", "", {}},
        {LevelMissionType::WinLessThan, "", "WinLessThan", {"80"}},
        {LevelMissionType::BrakeObjects, "", "BrakeObjects", {"3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description[0] ? c.description : c.args);
        MissionWorld w;
        game::MissionsList& m = w.Mission(c.type);
        m.SetLevelMissionPoint();
        EXPECT_EQ(w.description->phrase, c.description);
        EXPECT_EQ(w.args->phrase, c.args);
        EXPECT_EQ(w.args->arguments, c.arguments);
    }
}

// Choosing a mission: the race's weather always, the mission's terms only on
// an open level with a car that fits.
TEST(MissionsList, ChoosingAMissionHandsItsTermsOverOnlyWhenItCanBeRaced) {
    const struct {
        const char* name;
        bool levelOpen;
        bool carDepend;
        std::vector<int> cars;
        bool raceButton;
        bool missionRace;
    } cases[] = {
        {"open level", true, false, {}, true, true},
        {"closed level", false, false, {}, false, false},
        {"car fits", true, true, {4, 0}, true, true},
        {"another car needed", true, true, {3, 6}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWorld w;
        if (c.levelOpen) keys::SetLevelOpen(2, w.store);
        w.carrier->CurrentLevel = 7;
        w.carrier->RevardMoney = 140;
        game::MissionsList& m = w.Mission(LevelMissionType::WinBronze);
        m.CarDepend = c.carDepend;
        m.nCar = c.cars;
        w.race->interactable = true;  // the level selection bound before may have enabled it
        m.MissionSet();
        EXPECT_EQ(keys::RaceWeather(w.store), 1);
        EXPECT_EQ(keys::RaceGround(w.store), "Gravi");
        EXPECT_EQ(w.carrier->MissionType, LevelMissionType::WinBronze);
        EXPECT_EQ(w.race->interactable, c.raceButton);
        EXPECT_EQ(w.carrier->MissionLevel, c.missionRace);
        EXPECT_EQ(w.carrier->RevardMoney, c.missionRace ? 250 : 140);
        EXPECT_EQ(w.carrier->CurrentLevel, 7) << "the level selection sets the level";
        const bool mapMoved = c.levelOpen;
        EXPECT_EQ(w.map->Move, mapMoved);
        if (mapMoved) {
            EXPECT_EQ(w.map->LevelName, "Port");
            EXPECT_EQ(w.map->LevelID, 1);
        }
        if (c.levelOpen && !c.raceButton) {
            EXPECT_EQ(w.description->phrase, "OtherCar");
        }
    }
}

TEST(MissionsList, ADoneMissionCannotBeChosenAgain) {
    MissionWorld w;
    keys::SetMissionCompleted(2, 1, w.store);
    game::MissionsList& m = w.Mission(LevelMissionType::WinWood);
    auto* button = m.gameObject().GetComponent<eng::Button>();
    EXPECT_TRUE(m.Complited);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->disabledColor, game::MissionsList::kDone);
}

TEST(MissionCompliteCheck, AGroupWithEveryMissionDoneOpensItsLevel) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    for (int done : {10, 11, 12, 13, 20, 22, 30, 31, 32}) store.SetInt(keys::kMission.Of(done), 1);
    eng::World world;
    auto& check = world.CreateObject("MapMissions").AddComponent<game::MissionCompliteCheck>();
    for (int boss : {1, 2, 3}) {
        game::ms group;
        for (int m = 0; m < 4; ++m) group.missons.push_back({boss * 10 + m});
        check.MissionsNum.list.push_back(group);
    }
    check.BossMissNum = {4, 4, 3};
    check.BossOpenedLevel = {20, 21, 22};
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(check.bossMissCheck, (std::vector<int>{4, 2, 3}));
    EXPECT_TRUE(keys::LevelOpen(20, store));
    EXPECT_FALSE(keys::LevelOpen(21, store));
    EXPECT_TRUE(keys::LevelOpen(22, store)) << "the group needs only three";
    core::SaveStore::SetCurrent(nullptr);
}

} // namespace
