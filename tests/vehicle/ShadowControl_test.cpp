// The car's shadow follows the shadow-quality setting.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "vehicle/ShadowControl.h"
#include "world/WatherControl.h"

TEST(ShadowControl, QualityPicksTheShadow) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    struct Case {
        int stored; // -1: no key
        bool withProjected;
        bool plane, proj;
    } cases[] = {
        {-1, true, false, true}, {0, true, false, true},  {1, true, true, false},  {2, true, false, false},
        {0, false, true, false}, {1, false, true, false}, {2, false, false, false}, {5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << (c.withProjected ? " with" : " without") << " a projected shadow");
        store.DeleteAll();
        if (c.stored >= 0) store.SetInt(core::keys::kShadowQuality.Of(), c.stored);
        eng::World world;
        auto& car = world.CreateObject("Car");
        auto& visual = world.CreateObject("Visual");
        visual.transform().SetParent(&car.transform());
        auto& plane = world.CreateObject("Shadow");
        plane.transform().SetParent(&visual.transform());
        auto& proj = world.CreateObject("Projected");
        auto& sc = car.AddComponent<game::ShadowControl>();
        if (c.withProjected) sc.ProjShadow = &proj;
        world.Frame(0.0f);
        EXPECT_EQ(sc.PlaneShadow, &plane);
        EXPECT_EQ(plane.activeSelf(), c.plane);
        if (c.withProjected) {
            EXPECT_EQ(proj.activeSelf(), c.proj);
        }
    }
    core::SaveStore::SetCurrent(nullptr);
}

namespace {
// The weather controller on the carrier, at a given sky.
game::WatherControl& Carrier(eng::World& world, core::SkyBoxSet sky) {
    auto& control = world.CreateObject("MissionsGO").AddComponent<game::WatherControl>();
    control.CurrentSky = sky;
    return control;
}
} // namespace

// A race car's lamps follow the sky of the weather controller on the carrier:
// off by day and in rain, on under a sky still to be drawn; a car on show
// keeps them. A car made before the sky was applied hears it when it is.
TEST(ShadowControl, LampsFollowTheCarriersSky) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    struct Case {
        core::SkyBoxSet sky;
        bool inGame, lit;
    } cases[] = {
        {core::SkyBoxSet::Sunn, true, false},  {core::SkyBoxSet::Rain, true, false},
        {core::SkyBoxSet::Random, true, true}, {core::SkyBoxSet::Sunn, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sky) << (c.inGame ? " race car" : " on show"));
        eng::World world;
        Carrier(world, c.sky);
        auto& car = world.CreateObject("Car");
        auto& lights = world.CreateObject("Lights", &world.CreateObject("Visual", &car.transform()).transform());
        car.AddComponent<game::ShadowControl>().InGame = c.inGame;
        world.Frame(0.0f);
        EXPECT_EQ(lights.activeSelf(), c.lit);
    }

    eng::World world;
    game::WatherControl& control = Carrier(world, core::SkyBoxSet::Random);
    auto& car = world.CreateObject("Car");
    auto& lights = world.CreateObject("Lights", &car.transform());
    car.AddComponent<game::ShadowControl>();
    world.Frame(0.0f);
    ASSERT_TRUE(lights.activeSelf());
    store.SetInt(core::keys::kWather.Of(), 1);
    control.ChangeWather();
    EXPECT_FALSE(lights.activeSelf());
    core::SaveStore::SetCurrent(nullptr);
}
