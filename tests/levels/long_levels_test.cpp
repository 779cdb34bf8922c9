// Long levels driven headless by the autopilot, prepared from the garage map as
// a player starts them: how a run ends, what it pays and what it stores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>

#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/SplinePath.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Autopilot.h"
#include "progression/LongLevelRules.h"
#include "tools/level_check_runner.h"
#include "world/SplineEdgeBuilder.h"

namespace {

// What the designs give Forest20 (tools/level_check_designs.py): the
// hatchback runs dry before the first station at upgrade 0 and reaches the
// end from upgrade 7 on.
constexpr int kForest = 0;
constexpr int kEasyUpgrade = 8;

const std::vector<levelcheck::LongLevel>& Shipped() {
    static const std::vector<levelcheck::LongLevel> levels = [] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::Log::SetQuiet(true);
        std::string error;
        auto found = levelcheck::ShippedLongLevels(error);
        if (!error.empty()) ADD_FAILURE() << error;
        return found;
    }();
    return levels;
}

levelcheck::LongLevel Level(int number) {
    for (const auto& l : Shipped())
        if (l.level == number) return l;
    ADD_FAILURE() << "no long level " << number;
    return {};
}

levelcheck::LongRunResult Drive(int level, int upgrade, int bonus = 0,
                                std::function<void(eng::World&, float)> onFrame = {}) {
    levelcheck::RunOptions o;
    o.car = 0;
    o.upgrade = upgrade;
    o.timeLimit = 900.0f;
    o.bonusPercent = bonus;
    o.onFrame = std::move(onFrame);
    return levelcheck::RunLongLevel(Level(level), o);
}

} // namespace

TEST(LongLevels, AtLeastTwoOfTwoToFiveKilometresInDifferentWorlds) {
    std::set<std::string> worlds;
    for (const auto& l : Shipped()) {
        worlds.insert(l.world);
        levelcheck::RunOptions o;
        o.timeLimit = 1.0f;  // only the set-up: the length is measured before driving
        levelcheck::LongRunResult r = levelcheck::RunLongLevel(l, o);
        SCOPED_TRACE(l.scene);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_GE(r.length, 2000.0f);
        EXPECT_LE(r.length, 5000.0f);
        EXPECT_GE(r.stations, 3);
        EXPECT_GE(r.gates, 5);
    }
    EXPECT_GE(Shipped().size(), 2u);
    EXPECT_EQ(worlds.size(), Shipped().size());
}

TEST(LongLevels, EmptyTankEndsTheRunAsTimeOver) {
    levelcheck::LongRunResult r = Drive(kForest, 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.outOfFuel);
    EXPECT_FALSE(r.reachedEnd);
    // The pedals died, the grace time ran out, then the run ended.
    EXPECT_LE(r.fuelMargin, -2.9f);
    EXPECT_EQ(r.stationsUsed, 0);
}

TEST(LongLevels, EndTriggerEndsTheRunAfterEveryStationRefilled) {
    levelcheck::LongRunResult r = Drive(kForest, kEasyUpgrade);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.finished());
    // Without the refills the tank holds a fraction of the track.
    EXPECT_EQ(r.stationsUsed, r.stations);
    EXPECT_GT(r.distance, r.length - 10.0f);
    EXPECT_EQ(r.levelUpsUsed, r.levelUps);
    // The record is the run's distance in whole metres.
    EXPECT_EQ(r.recordStored, std::floor(r.recordStored));
    EXPECT_EQ(r.recordStored, float(game::LongLevelRules::WholeMetres(r.distance)));
}

TEST(LongLevels, CrashEndsTheRunAndPaysWhatWasCollected) {
    // A few seconds after the start trigger the driver holds full gas with the
    // nose up, and the car goes over onto its roof.
    bool thrown = false;
    levelcheck::LongRunResult r = Drive(kForest, kEasyUpgrade, 0, [&thrown](eng::World& world, float t) {
        if (thrown || t < 12.0f) return;
        world.System<game::Autopilot>().Hold(1.0f, 1.0f);
        thrown = true;
    });
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(r.crashed);
    EXPECT_FALSE(r.reachedEnd);
    EXPECT_LT(r.distance, 600.0f);
    EXPECT_EQ(r.coinsPaid, r.runCoins);
}

TEST(LongLevels, CoinsArePaidWithTheCarsBonusAndTheDoublePrizeOnlyOverFifty) {
    levelcheck::LongRunResult rich = Drive(kForest, kEasyUpgrade, 10);
    ASSERT_TRUE(rich.error.empty()) << rich.error;
    ASSERT_GT(rich.runCoins, 50);
    EXPECT_EQ(rich.coinsPaid, rich.runCoins + game::LongLevelRules::Bonus(rich.runCoins, 10.0f));
    EXPECT_GT(rich.coinsPaid, rich.runCoins);
    EXPECT_TRUE(rich.doubleOffered);

    levelcheck::LongRunResult poor = Drive(kForest, 0, 10);
    ASSERT_TRUE(poor.error.empty()) << poor.error;
    ASSERT_GT(poor.runCoins, 0);
    ASSERT_LE(poor.coinsPaid, 50);
    EXPECT_EQ(poor.coinsPaid, poor.runCoins + game::LongLevelRules::Bonus(poor.runCoins, 10.0f));
    EXPECT_FALSE(poor.doubleOffered);
}

// Long levels are dressed with scenery only: a signpost or a rock arch holds
// drawing and the spline it is drawn from, never a collider, a trigger or a
// script that runs while the level plays, so the long run's physics and cost
// stay as they are.
TEST(LongLevels, TrackSideScenerySimulatesNothing) {
    for (const auto& l : Shipped()) {
        SCOPED_TRACE(l.scene);
        core::SaveStore store;
        core::SaveStore::SetCurrent(&store);
        eng::World world;
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(l.scene, &error)) << error;
        int signs = 0;
        for (const auto& o : world.objects()) {
            const std::string& name = o->name;
            const bool sign = name.rfind("Signpost", 0) == 0, arch = name.rfind("RockArch", 0) == 0;
            if (!sign && !arch) continue;
            signs += sign;
            for (const auto& c : o->components()) {
                const eng::Component* p = c.get();
                EXPECT_TRUE(dynamic_cast<const eng::MeshRenderer*>(p) || dynamic_cast<const eng::SplinePath*>(p) ||
                            dynamic_cast<const game::SplineEdgeBuilder*>(p))
                    << name << " carries " << typeid(*p).name();
            }
        }
        EXPECT_GE(signs, 5) << "a long run passes signposts along the way";
        core::SaveStore::SetCurrent(nullptr);
    }
}
