// The car's shadow follows the shadow-quality setting.
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "vehicle/ShadowControl.h"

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
