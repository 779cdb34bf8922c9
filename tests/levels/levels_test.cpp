#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/Checkpoint.h"
#include "race/DeadTrigger.h"
#include "race/EndOfGame.h"
#include "world/TrackBuilder.h"
#include "race/NiceTimer.h"
#include "progression/CupButton.h"
#include "progression/MissionCompliteCheck.h"
#include "progression/MissionsList.h"
#include "progression/levelControl.h"
#include "tools/level_check_runner.h"

namespace levelcheck {
void PrintTo(const MapLevel& level, std::ostream* os) { *os << level.scene << " (level " << level.level << ")"; }
} // namespace levelcheck

namespace {

const std::vector<levelcheck::MapLevel>& Shipped() {
    static const std::vector<levelcheck::MapLevel> levels = [] {
        // The list is read while the tests are registered, before any environment
        // from the test runner applies: keep the sound device closed here too.
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Log::SetQuiet(true);
        std::string error;
        auto found = levelcheck::ShippedLevels(error);
        if (!error.empty()) ADD_FAILURE() << error;
        return found;
    }();
    return levels;
}

std::string Name(const testing::TestParamInfo<levelcheck::MapLevel>& info) { return info.param.scene; }

} // namespace

// The numbers the boss buttons open: a map level with one of them would open
// together with a boss (and the boss with it).
std::set<int> BossLevels() {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    std::set<int> out;
    {
        eng::World world;
        std::vector<std::string> scenes;
        std::string error;
        if (world.loader().ReadBuildList(scenes, error)) world.SetBuildList(scenes);
        if (!world.LoadSceneNow("MainMenu", &error)) ADD_FAILURE() << error;
        for (const game::MissionCompliteCheck* c : world.FindObjectsOfType<game::MissionCompliteCheck>(true))
            out.insert(c->BossOpenedLevel.begin(), c->BossOpenedLevel.end());
    }
    core::SaveStore::SetCurrent(nullptr);
    return out;
}

// Two rounds through the eight worlds: their first two races each, then a
// third race each in the same order, every level opening the next.
TEST(ShippedLevels, FormOneChainThroughEveryWorldWithRisingRewards) {
    const auto& levels = Shipped();
    ASSERT_GE(levels.size(), 24u);
    const std::set<int> bosses = BossLevels();
    EXPECT_FALSE(bosses.empty());
    std::vector<std::string> order;  // worlds in the order the chain enters them
    bool restricted = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& l = levels[i];
        SCOPED_TRACE(l.scene);
        EXPECT_EQ(bosses.count(l.level), 0u) << "level " << l.level << " shares its number with a boss";
        if (i + 1 < levels.size()) {
            EXPECT_EQ(l.next, levels[i + 1].level);
        } else {
            EXPECT_GT(l.next, l.level);
        }
        EXPECT_EQ(l.button, "LevelButton" + std::to_string(l.level));
        EXPECT_GE(l.reward, 100);
        EXPECT_LE(l.reward, 700);
        if (i > 0) {
            EXPECT_GT(l.reward, levels[i - 1].reward);
        }
        if (order.empty() || order.back() != l.world) order.push_back(l.world);
        restricted = restricted || !l.cars.empty();
    }
    EXPECT_EQ(levels.front().level, 0);
    const std::vector<std::string> round = {"Forest", "Port", "Canyon", "Cliff", "Desert", "Winter", "City", "Cave"};
    std::vector<std::string> twice = round;
    twice.insert(twice.end(), round.begin(), round.end());
    EXPECT_EQ(order, twice);
    EXPECT_TRUE(restricted) << "no level asks for a particular car";
}

class EveryLevel : public testing::TestWithParam<levelcheck::MapLevel> {};

// A scene started on its own (development, no garage) races with the values of
// its map button, and its medal thresholds are in order.
TEST_P(EveryLevel, SceneOnItsOwnMatchesItsMapButton) {
    const auto& l = GetParam();
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    {
        eng::World world;
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(l.scene, &error)) << error;
        world.Frame(1.0f / 60.0f);
        auto* finish = world.FindObjectOfType<game::EndOfGame>(true);
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->gameObject().name, "EndOfGame");
        EXPECT_EQ(finish->levelNum, l.level);
        EXPECT_EQ(finish->NextOpenLevel, l.next);
        EXPECT_EQ(finish->Win, float(l.reward));
        EXPECT_LT(finish->Platina, finish->Gold);
        EXPECT_LT(finish->Gold, finish->Silver);
        EXPECT_LT(finish->Silver, finish->Bronze);

        // Every pit of the track has a deadly zone over its floor, and every
        // fuel station stands on the ground, not over a pit.
        auto* track = game::TrackBuilder::Find(world);
        ASSERT_NE(track, nullptr);
        const float trackX = track->transform().position().x;
        auto zones = world.FindObjectsOfType<game::DeadTrigger>(true);
        for (const auto& gap : track->line().gaps()) {
            const float x0 = gap.x0 + trackX, x1 = gap.x1 + trackX, floor = track->HeightAt((x0 + x1) / 2);
            bool covered = false;
            for (game::DeadTrigger* z : zones) {
                auto* box = z->gameObject().GetComponent<eng::BoxCollider>();
                if (!box) continue;
                eng::Vec3 c = z->transform().position();
                const float left = c.x + box->offset.x - box->size.x / 2, right = c.x + box->offset.x + box->size.x / 2;
                const float bottom = c.y + box->offset.y - box->size.y / 2, top = c.y + box->offset.y + box->size.y / 2;
                covered = covered || (left <= x0 && right >= x1 && bottom <= floor + 0.1f && top > floor + 0.5f);
            }
            EXPECT_TRUE(covered) << "pit " << x0 << ".." << x1 << " has no deadly zone over its floor";
        }
        for (game::Checkpoint* station : world.FindObjectsOfType<game::Checkpoint>(true)) {
            eng::Vec3 p = station->transform().position();
            EXPECT_FALSE(track->line().InGap(p.x - trackX, 2.0f)) << station->gameObject().name;
            EXPECT_NEAR(p.y, track->HeightAt(p.x), 0.25f) << station->gameObject().name;
        }
        for (const char* name : {"SpawnPoint", "InputEasy", "Camera", "EndScreen", "Replay", "ReplayF", "ReplayB"})
            EXPECT_NE(world.FindIncludingInactive(name), nullptr) << name;
    }
    core::SaveStore::SetCurrent(nullptr);
}

// The least upgrade (0, 2, ... 10 in all four kinds) at which the autopilot
// finishes a level with its first admitted car, as level_check --search finds it.
int NeededUpgrade(const levelcheck::MapLevel& l) {
    static std::map<int, int> found;
    auto it = found.find(l.level);
    if (it != found.end()) return it->second;
    levelcheck::RunResult r = levelcheck::FindUpgrade(l, {});
    return found[l.level] = r.passed() ? r.upgrade : -1;
}

// The autopilot, given the map's preparation, finishes with every car the
// level admits on its first run (car 0 where any car may race) at the least
// upgrade that finishes it, without a wreck and with fuel to spare at every
// station. The first four worlds need no upgrade at all.
TEST_P(EveryLevel, AutopilotFinishesCleanlyAtSomeUpgrade) {
    const auto& l = GetParam();
    const int upgrade = NeededUpgrade(l);
    ASSERT_GE(upgrade, 0) << "no upgrade up to 10 finishes " << l.scene;
    if (l.level < 8) {
        EXPECT_EQ(upgrade, 0);
    }
    std::vector<int> cars = l.cars.empty() ? std::vector<int>{0} : l.cars;
    for (int car : cars) {
        levelcheck::RunOptions options;
        options.car = car;
        options.upgrade = upgrade;
        levelcheck::RunResult r = levelcheck::RunLevel(l, options);
        SCOPED_TRACE(levelcheck::TableRow(r));
        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_TRUE(r.finished);
        EXPECT_FALSE(r.crashed);
        EXPECT_FALSE(r.outOfFuel);
        EXPECT_GT(r.fuelMargin, 0.0f);
        EXPECT_EQ(r.stationsUsed, r.stations);
        EXPECT_GE(r.medal, 1);
        // Platina takes better driving than the autopilot's, even fully upgraded.
        EXPECT_LT(r.medal, 4);
        EXPECT_EQ(r.coinsPaid, l.reward);  // no vinyls or rims: no bonus
    }
}

// The chain gets harder: its last world cannot be finished without upgrades,
// and no stretch of one world's races asks for less than the stretch before
// it did at its hardest (the second round starts where the first left off).
TEST(ShippedLevels, LaterWorldsNeedUpgrades) {
    std::vector<std::pair<std::string, int>> stretches;  // world, hardest upgrade
    for (const auto& l : Shipped()) {
        if (stretches.empty() || stretches.back().first != l.world) stretches.push_back({l.world, 0});
        stretches.back().second = std::max(stretches.back().second, NeededUpgrade(l));
    }
    ASSERT_FALSE(stretches.empty());
    EXPECT_GT(stretches.back().second, 0) << stretches.back().first << " is finished without upgrades";
    for (size_t i = 1; i < stretches.size(); ++i)
        EXPECT_GE(stretches[i].second, stretches[i - 1].second) << stretches[i].first << " after " << stretches[i - 1].first;
    // City and every world after it need an upgraded car.
    bool city = false;
    for (const auto& [world, hardest] : stretches) {
        city = city || world == "City";
        if (city) {
            EXPECT_GT(hardest, 0) << world;
        }
    }
}

// Fully upgraded, the autopilot still does not reach Platina on any level.
TEST(ShippedLevels, PlatinaIsOutOfTheAutopilotsReach) {
    for (const auto& l : Shipped()) {
        SCOPED_TRACE(l.scene);
        levelcheck::RunOptions options;
        options.upgrade = 10;
        levelcheck::RunResult r = levelcheck::RunLevel(l, options);
        if (!r.finished) continue;  // a wreck at full speed is no Platina either
        EXPECT_GT(r.time, r.platina);
    }
}

// A level that asks for particular cars keeps the race button closed to others
// until it has been finished once.
TEST(ShippedLevels, RestrictedLevelsTurnOtherCarsAwayOnTheFirstRun) {
    int checked = 0;
    for (const auto& l : Shipped()) {
        if (l.cars.empty()) continue;
        SCOPED_TRACE(l.scene);
        int other = 0;
        while (std::find(l.cars.begin(), l.cars.end(), other) != l.cars.end()) ++other;
        levelcheck::RunOptions options;
        options.car = other;
        levelcheck::RunResult r = levelcheck::RunLevel(l, options);
        EXPECT_FALSE(r.finished);
        EXPECT_NE(r.error.find("race button stays disabled"), std::string::npos) << r.error;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, testing::ValuesIn(Shipped()), Name);

// Every race a mission or a cup names is one of the map's levels, which the
// autopilot runs above prove; and a race of a cup keeps its level number.
TEST(ShippedLevels, EveryMissionAndCupRaceIsAShippedLevel) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    eng::World world;
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(world.loader().ReadBuildList(scenes, error)) << error;
    world.SetBuildList(scenes);
    ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
    std::set<std::string> shipped;
    std::set<std::pair<std::string, int>> levels;  // scene, level number
    for (const auto& l : Shipped()) {
        shipped.insert(l.scene);
        levels.insert({l.scene, l.level});
    }

    int missions = 0;
    std::set<core::LevelMissionType> kinds;
    std::set<int> groups;
    for (const game::MissionsList* m : world.FindObjectsOfType<game::MissionsList>(true)) {
        SCOPED_TRACE(m->gameObject().name);
        const std::string scene = std::string(core::NameOf(m->LevelName)) + std::to_string(m->Level);
        EXPECT_TRUE(levels.count({scene, m->LevelGlobalNum})) << scene << " as level " << m->LevelGlobalNum;
        EXPECT_EQ(m->gameObject().name, "MissionButton" + std::to_string(m->BossNumber) + std::to_string(m->MissionNum));
        EXPECT_GT(m->nTime, 0.0f) << "a mission without a time can never be done";
        kinds.insert(m->LevelMissType);
        groups.insert(m->BossNumber);
        ++missions;
    }
    EXPECT_GE(missions, 12);
    EXPECT_EQ(kinds.size(), 6u) << "every kind of mission";
    EXPECT_EQ(groups, (std::set<int>{1, 2, 3}));

    int ordinary = 0, boss = 0;
    for (const game::CupButton* cup : world.FindObjectsOfType<game::CupButton>(true)) {
        SCOPED_TRACE(cup->gameObject().name);
        (cup->BossCup ? boss : ordinary) += 1;
        const std::string name = cup->gameObject().name;
        if (cup->BossCup)
            EXPECT_EQ(name, "BossCupButton" + std::to_string(cup->BossNUM));
        else
            EXPECT_EQ(name.rfind("CupButton", 0), 0u);
        if (!cup->BossCup) {
            EXPECT_GE(cup->Levels.size(), 3u);
            EXPECT_LE(cup->Levels.size(), 4u);
        }
        for (const game::levelControl* race : cup->Levels) {
            ASSERT_NE(race, nullptr);
            EXPECT_TRUE(shipped.count(game::levelControl::SceneName(race->Level, race->TypeLevelNum)));
        }
    }
    EXPECT_GE(ordinary, 3);
    EXPECT_EQ(boss, 3);
    core::SaveStore::SetCurrent(nullptr);
}

// The barriers lying in a street settle where the design put them and sleep
// there: they cost nothing until a car runs into them.
TEST(ShippedLevels, BarriersLieAsleepWhereTheyWerePut) {
    int barriers = 0;
    for (const auto& l : Shipped()) {
        core::SaveStore store;
        core::SaveStore::SetCurrent(&store);
        {
            eng::World world;
            std::string error;
            ASSERT_TRUE(world.LoadSceneNow(l.scene, &error)) << error;
            std::vector<std::pair<eng::Rigidbody*, eng::Vec3>> placed;
            for (eng::Rigidbody* body : world.FindObjectsOfType<eng::Rigidbody>(true))
                if (body->gameObject().name.rfind("Obstacle", 0) == 0)
                    placed.push_back({body, body->transform().position()});
            // The start lights hold the car; the barriers have the time to settle.
            for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
            for (auto& [body, start] : placed) {
                SCOPED_TRACE(l.scene + " " + body->gameObject().name);
                EXPECT_TRUE(body->IsSleeping());
                EXPECT_LT(eng::Distance(body->transform().position(), start), 0.1f);
                ++barriers;
            }
        }
        core::SaveStore::SetCurrent(nullptr);
    }
    EXPECT_GT(barriers, 0) << "no level has barriers in the road";
}
