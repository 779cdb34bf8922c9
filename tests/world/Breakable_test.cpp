#include <gtest/gtest.h>

#include "platform/World.h"
#include "world/Breakable.h"

namespace {

TEST(Breakable, BreaksOnceAndCountsForTheRace) {
    eng::World world;
    auto make = [&](const char* name) -> game::Breakable& {
        eng::GameObject& o = world.CreateObject(name);
        auto& b = o.AddComponent<game::Breakable>();
        b.Art = &world.CreateObject("Art", &o.transform());
        return b;
    };
    game::Breakable& a = make("Crate1");
    game::Breakable& b = make("Crate2");
    make("Crate3");
    EXPECT_EQ(game::Breakable::BrokenIn(world), 0);
    a.Break();
    a.Break();  // a broken crate stays one broken crate
    EXPECT_EQ(game::Breakable::BrokenIn(world), 1);
    EXPECT_FALSE(a.Art->activeSelf());
    EXPECT_TRUE(b.Art->activeSelf());
    b.Break();
    EXPECT_EQ(game::Breakable::BrokenIn(world), 2);
}

} // namespace
