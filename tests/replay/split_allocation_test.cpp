// The live split is worked out and written every frame of a race; after its
// one set-up it must not touch the heap. This program's operator new counts.
#include <gtest/gtest.h>

#include "core/SaveStore.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "replay/GhostSplit.h"
#include "replay/ReplaySystem.h"

#include "tests/support/CountingNew.h"

using test_support::gAllocations;

TEST(GhostSplitFrames, DoNotAllocate) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    {
        eng::World world;
        auto& recorders = world.CreateObject("Recorders");
        auto& replay = recorders.AddComponent<game::ReplaySystem>();
        replay.GhostTemplate = {};
        auto& hud = world.CreateObject("GhostSplit");
        auto& label = hud.AddComponent<eng::Text>();
        auto& split = hud.AddComponent<game::GhostSplit>();
        world.Frame(0.0f);
        // A record run at 10 m/s and a player first ahead, then behind.
        for (int i = 0; i < 3000; ++i) replay.Lframes.emplace_back(0.2f * float(i), 0.0f, 0.0f);
        replay.lenght = int(replay.Lframes.size());
        replay.Playing = true;
        auto step = [&](int i) {
            replay.Rframes.emplace_back(0.2f * float(i) * (i < 300 ? 1.1f : 0.9f), 0.0f, 0.0f);
            split.Update();
        };
        step(0);
        step(1);
        const long before = gAllocations.load();
        bool ahead = false, behind = false;
        for (int i = 2; i < 1500; ++i) {
            step(i);
            ahead |= split.HasSplit() && split.Shown() < 0.0f;
            behind |= split.HasSplit() && split.Shown() > 0.0f;
        }
        EXPECT_EQ(gAllocations.load() - before, 0);
        EXPECT_TRUE(ahead);
        EXPECT_TRUE(behind);
        EXPECT_EQ(label.text.substr(0, 1), "+");
    }
    core::SaveStore::SetCurrent(nullptr);
}
