// Reads and writes of existing keys run in every frame; they must not touch
// the heap. This program's operator new counts its calls to show it.
#include "core/Keys.h"
#include "core/SaveStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/CountingNew.h"

using test_support::gAllocations;

namespace {

TEST(SaveStoreAllocation, FrameWorkOnExistingKeysDoesNotAllocate) {
    coretest::TempDir dir;
    core::SaveStore store(dir.path());
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("Coins", 1);
    store.SetFloat("TimeRecordLevel12", 1.0f);
    store.SetString("LevelType", "Dirt");
    ASSERT_TRUE(store.EndFrame());

    const long before = gAllocations.load();
    long sum = 0;
    for (int frame = 0; frame < 100; ++frame) {
        store.SetInt("Coins", frame);
        store.SetFloat(core::Key("TimeRecordLevel", 12), static_cast<float>(frame));
        store.SetString("LevelType", frame % 2 ? "Snow" : "Dirt");
        sum += store.GetInt("Coins") + static_cast<long>(store.GetFloat(core::Key("TimeRecordLevel", 12)));
        sum += store.HasKey(core::CarItemKey(3, "TopDecal", 7)) ? 1 : 0;
        store.EndFrame();
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_EQ(sum, 2 * (99 * 100 / 2));
    EXPECT_EQ(store.GetString("LevelType"), "Snow");
    // The counter does see the store's allocations: a new key needs one.
    store.SetInt("NewKey", 1);
    EXPECT_GT(gAllocations.load() - before, 0);
}

} // namespace
