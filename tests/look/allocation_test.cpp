// Drawing runs every frame; once a scene is up, neither the renderers, the
// contact shadow nor the render system may touch the heap. This program's
// operator new counts.
#include <atomic>
#include <cstdlib>
#include <new>

#include "LookFixture.h"
#include "core/SaveStore.h"
#include "platform/render/ShadowBlob.h"

#include "tests/support/CountingNew.h"

using test_support::gAllocations;

TEST_F(LookTest, SteadyTrackFramesDoNotAllocate) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    std::string error;
    ASSERT_TRUE(world->LoadSceneNow("TestTrack", &error)) << error;
    Frames(30);
    for (int i = 0; i < 3; ++i) {
        render().DrawFrame();
        render().Present();
    }
    long before = gAllocations.load();
    for (int i = 0; i < 20; ++i) {
        render().DrawFrame();
        render().Present();
    }
    EXPECT_EQ(gAllocations.load() - before, 0) << "drawing";
    // The contact shadow probes the ground every drawn frame.
    auto* shadow = world->FindObjectOfType<eng::ShadowBlob>();
    ASSERT_NE(shadow, nullptr);
    before = gAllocations.load();
    for (int i = 0; i < 20; ++i) shadow->ProbeGround();
    EXPECT_EQ(gAllocations.load() - before, 0) << "shadow";
    EXPECT_GT(shadow->strength(), 0.5f);
    EXPECT_GT(render().Stats().trianglesOut, 1000u);
    world.reset();
    core::SaveStore::SetCurrent(nullptr);
}
