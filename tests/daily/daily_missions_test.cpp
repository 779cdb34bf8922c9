/*
 * Checks how reported race events are counted into daily mission slots and how those slots travel
 * to and from the key-value store. Most tests build a world and a manager on a store that is made
 * current first, because the store is reached through one static pointer. Counting tests fill the
 * slot fields by hand and call MissionCountUpdate. Storage tests run set-up, saving and renewal in
 * turn and read the keys back. Slots are numbered from 1, matching the m1, m2 and m3 key prefixes.
 */
#include <gtest/gtest.h>

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "daily/DailyMissionsManager.h"
#include "platform/World.h"
#include "progression/MissionsManager.h"

using core::MissionCountType;
using core::MissionType;
using game::DailyMissionsManager;

namespace {
struct Fixture {
    core::SaveStore store;
    eng::World world;
    // Neither pointer is deleted here: both refer to components created through world, so they are
    // good for as long as the fixture lives.
    DailyMissionsManager* manager = nullptr;
    game::MissionsManager* carrier = nullptr;
    Fixture() {
        core::SaveStore::SetCurrent(&store);
        carrier = &world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        manager = &world.CreateObject("Daily").AddComponent<DailyMissionsManager>();
    }
    // The destructor body runs before the members are destroyed, so world and its components are
    // torn down when no store is current any more.
    ~Fixture() { core::SaveStore::SetCurrent(nullptr); }
    // Writes the slot straight into the manager's fields, bypassing the store, and starts its
    // count at 0. The target in missionCount is left alone, so a test that cares about it sets it
    // itself.
    void Slot(int k, MissionType kind, MissionCountType q, int add) {
        manager->mt[k] = kind;
        manager->mct[k] = q;
        manager->missionAddCount[k] = add;
        manager->mCount[k] = 0;
    }
};
} // namespace

// The qualifier rule: which reported qualifier counts for which slot qualifier.
TEST(DailyMissions, QualifierTable) {
    // What slotExtra is matched against depends on the pair. For a Car report on a Car slot it is
    // the car: 3 counts with car 3 and not with car 2. For a world report such as Port on an Any
    // slot it is the level: 7 counts on level 7 and not on level 6. An Any report ignores it, so a
    // Car slot asking for 5 still counts with car 0.
    struct Case {
        MissionCountType reported, slot;
        int slotExtra, currentCar, currentLevel;
        bool counts;
    } cases[] = {
        {MissionCountType::Any, MissionCountType::Any, 0, 0, 0, true},
        {MissionCountType::Any, MissionCountType::Car, 5, 0, 0, true},
        {MissionCountType::Any, MissionCountType::Forest, 0, 0, 0, true},
        {MissionCountType::Any, MissionCountType::LoongLevel, 0, 0, 0, true},
        {MissionCountType::Gates, MissionCountType::Any, 0, 0, 0, true},
        {MissionCountType::Gates, MissionCountType::Gates, 0, 0, 0, true},
        {MissionCountType::Gates, MissionCountType::Copter, 0, 0, 0, false},
        {MissionCountType::Copter, MissionCountType::Copter, 0, 0, 0, true},
        {MissionCountType::Copter, MissionCountType::Any, 0, 0, 0, true},
        {MissionCountType::Copter, MissionCountType::Gates, 0, 0, 0, false},
        {MissionCountType::Forest, MissionCountType::Forest, 0, 0, 0, true},
        {MissionCountType::Forest, MissionCountType::Port, 0, 0, 0, false},
        {MissionCountType::Port, MissionCountType::Any, 7, 0, 7, true},
        {MissionCountType::Port, MissionCountType::Any, 7, 0, 6, false},
        {MissionCountType::Cliff, MissionCountType::Car, 0, 0, 0, false},
        {MissionCountType::Desert, MissionCountType::Desert, 0, 0, 0, true},
        {MissionCountType::Cave, MissionCountType::Cave, 0, 0, 0, true},
        {MissionCountType::Winter, MissionCountType::City, 0, 0, 0, false},
        {MissionCountType::City, MissionCountType::Forest, 0, 0, 0, false},
        {MissionCountType::Winter, MissionCountType::Any, 24, 0, 24, true},
        {MissionCountType::City, MissionCountType::Any, 24, 0, 12, false},
        {MissionCountType::LoongLevel, MissionCountType::LoongLevel, 0, 0, 0, false},
        {MissionCountType::LoongLevel, MissionCountType::Any, 0, 0, 0, false},
        {MissionCountType::Car, MissionCountType::Any, 0, 2, 0, true},
        {MissionCountType::Car, MissionCountType::Car, 3, 3, 0, true},
        {MissionCountType::Car, MissionCountType::Car, 3, 2, 0, false},
        {MissionCountType::Car, MissionCountType::Gates, 0, 0, 0, false},
    };
    // A new fixture per row keeps counts and stored keys of one row out of the next.
    for (const Case& c : cases) {
        Fixture f;
        f.Slot(1, MissionType::DriveDistance, c.slot, c.slotExtra);
        f.Slot(2, MissionType::EarnMoney, c.slot, c.slotExtra); // another kind never counts
        f.manager->car = c.currentCar;
        f.manager->levelNum = c.currentLevel;
        // The amount is added whole when the row counts, so the slot holds either 120 or the 0
        // that Slot gave it.
        f.manager->MissionCountUpdate(120, MissionType::DriveDistance, c.reported);
        EXPECT_EQ(f.manager->mCount[1], c.counts ? 120 : 0)
            << "reported " << core::NameOf(c.reported) << " slot " << core::NameOf(c.slot);
        EXPECT_EQ(f.manager->mCount[2], 0);
    }
}

// The Canyon report counts because the slot's extra number 7 equals levelNum, giving 1. The Any
// report needs no such match and brings the same slot to 2.
TEST(DailyMissions, WorldReportAddsToAnyReportForTheLevelRaced) {
    Fixture f;
    f.Slot(1, MissionType::CompliteTrack, MissionCountType::Any, 7);
    f.manager->levelNum = 7;
    f.manager->MissionCountUpdate(1, MissionType::CompliteTrack, MissionCountType::Canyon);
    f.manager->MissionCountUpdate(1, MissionType::CompliteTrack, MissionCountType::Any);
    EXPECT_EQ(f.manager->mCount[1], 2);
    // A target of 1 is already below the count of 2, so a cap at the target would keep the next
    // report from reaching 3.
    f.manager->missionCount[1] = 1;
    f.manager->MissionCountUpdate(1, MissionType::CompliteTrack, MissionCountType::Any);
    EXPECT_EQ(f.manager->mCount[1], 3) << "counts are not capped at the target";
}

TEST(DailyMissions, FirstSetUpRenewalAndStore) {
    Fixture f;
    auto& prefs = f.store;
    // The two missions differ in every field the checks read, so a value from the wrong entry
    // shows. The fifth value ends up under AddCountM and the last under Prize.
    game::DailyMissionBase a{"a", MissionType::RefuelGass, MissionCountType::Car, 5, 2, 100};
    game::DailyMissionBase b{"b", MissionType::EarnMoney, MissionCountType::Any, 900, 0, 250};
    // Entry 0 goes to slot 1, entry 1 to slot 2 and so on, which is why slot 2 is expected to hold
    // b.
    f.manager->DMBstart = {a, b, a};
    f.manager->SetDailyMissionsFirst();
    EXPECT_EQ(prefs.GetString("m1mt"), "RefuelGass");
    EXPECT_EQ(prefs.GetString("m2mct"), "Any");
    EXPECT_EQ(prefs.GetInt("m1AddCountM"), 2);
    EXPECT_EQ(prefs.GetInt("m2Prize"), 250);
    EXPECT_EQ(f.manager->mt[2], MissionType::EarnMoney);

    // Index 0 is a filler that belongs to no slot; slot 3 takes the 6.
    f.manager->mCount = {0, 4, 5, 6};
    f.manager->SaveMissionProgress();
    EXPECT_EQ(prefs.GetInt("m3Count"), 6);
    // Set to 1 beforehand so that the zeros expected after the renewal prove a reset and not just
    // an absent key.
    for (int n = 1; n <= 3; ++n) prefs.SetInt(core::Key("mStat", n), 1);

    // One entry per list leaves no choice in what is picked. The kinds are swapped against the
    // first set-up, so slot 1 must change from RefuelGass to EarnMoney.
    f.manager->DMB1 = {b};
    f.manager->DMB2 = {a};
    f.manager->DMB3 = {b};
    f.manager->SetDailyMissionContinue();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(prefs.GetInt(core::Key("mStat", n)), 0);
        EXPECT_EQ(prefs.GetInt(core::SlotKey(n, "Count")), 0);
        // The count in memory must be cleared along with the stored one, or the next
        // SaveMissionProgress would write the old progress back.
        EXPECT_EQ(f.manager->mCount[n], 0);
    }
    EXPECT_EQ(prefs.GetString("m1mt"), "EarnMoney");
    EXPECT_EQ(prefs.GetString("m2mt"), "RefuelGass");
}

// The fixture is not used because the slots must be in the store before the manager exists.
TEST(DailyMissions, ANewManagerReadsTheStoredSlotsBeforeItSaves) {
    core::SaveStore store;
    core::SaveStore::SetCurrent(&store);
    store.SetString("m1mt", "DriveDistance");
    store.SetString("m2mt", "EarnMoney");
    store.SetString("m3mt", "OpenCase");
    for (int n = 1; n <= 3; ++n) store.SetString(core::SlotKey(n, "mct"), "Any");
    store.SetInt("m1Count", 1500);
    {
        // The inner block ends the world's life while the store is still current.
        eng::World world;
        auto& m = world.CreateObject("D").AddComponent<DailyMissionsManager>();
        // Saving at once is the point: a manager that had not loaded its counts would overwrite
        // the 1500 with 0.
        m.SaveMissionProgress();
        EXPECT_EQ(store.GetInt("m1Count"), 1500);
        // A Car report counts for an Any slot, so 1500 + 500 gives 2000.
        m.MissionCountUpdate(500, MissionType::DriveDistance, MissionCountType::Car);
        m.SaveMissionProgress();
        EXPECT_EQ(store.GetInt("m1Count"), 2000);
    }
    core::SaveStore::SetCurrent(nullptr);
}
