#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "progression/MissionsManager.h"
#include "rewards/Case.h"
#include "rewards/VisualUnlocker.h"

using game::Case;
using game::VisualUnlocker;

namespace {

// A case and its unlocker in a world of their own, on a store of their own.
struct CaseWorld {
    core::SaveStore store;
    eng::World world;
    Case* kase = nullptr;
    VisualUnlocker* unlocker = nullptr;
    std::array<eng::GameObject*, 4> adsButtons{};

    CaseWorld() {
        core::SaveStore::SetCurrent(&store);
        world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        eng::GameObject& o = world.CreateObject("CaseScripts");
        o.SetActive(false);
        kase = &o.AddComponent<Case>();
        unlocker = &o.AddComponent<VisualUnlocker>();
        for (int k = 0; k < 4; ++k) {
            adsButtons[size_t(k)] = &world.CreateObject("AdsCaseButton" + std::to_string(k));
            kase->AdsCaseButton.push_back(adsButtons[size_t(k)]);
        }
        kase->Unlocker = unlocker;
        unlocker->CaseScript = kase;
        unlocker->CarGroops = {{"Starters", {0, 1, 2}}, {"First boss", {3, 4}}, {"Second boss", {5, 6}}};
        unlocker->side = {1, 2, 3};
        unlocker->top = {1, 2};
        unlocker->rim = {1, 2, 3, 4};
        o.SetActive(true);
    }
    ~CaseWorld() { core::SaveStore::SetCurrent(nullptr); }
    int Shown() const {
        int n = 0;
        for (auto* b : adsButtons) n += b->activeSelf();
        return n;
    }
};

TEST(CaseDraw, KindBoundsAndCoinTables) {
    struct Kind {
        int r;
        VisualUnlocker::Kind kind;
    } kinds[] = {{0, VisualUnlocker::Side},  {30, VisualUnlocker::Side}, {31, VisualUnlocker::Top},
                 {70, VisualUnlocker::Top},  {71, VisualUnlocker::Rim},  {99, VisualUnlocker::Rim}};
    for (auto k : kinds) EXPECT_EQ(VisualUnlocker::KindOf(k.r, 30, 70), k.kind) << k.r;
    struct Coins {
        int r, bonus, prize;
    } coins[] = {{0, 250, 500}, {60, 250, 500}, {61, 500, 750}, {90, 500, 750}, {91, 1000, 1500}, {99, 1000, 1500}};
    for (auto c : coins) {
        EXPECT_EQ(VisualUnlocker::BonusCoins(c.r), c.bonus) << c.r;
        EXPECT_EQ(VisualUnlocker::PrizeCoins(c.r), c.prize) << c.r;
    }
}

// Ten thousand seeded openings on a car group with plenty left to unlock:
// the kinds come as 31 %, 40 % and 29 %, every draw stays within 0-99, the
// car is always one of the highest open group, and each bonus is one of the
// table's amounts.
TEST(CaseDraw, TenThousandSeededDrawsKeepTheirPercentages) {
    CaseWorld w;
    core::keys::SetCarGroupOpen(1);
    w.unlocker->side.clear();
    w.unlocker->top.clear();
    w.unlocker->rim.clear();
    for (int i = 1; i <= 40; ++i) {
        w.unlocker->side.push_back(i);
        w.unlocker->top.push_back(i);
        w.unlocker->rim.push_back(i);
    }
    eng::Random::Instance().Seed(12345);
    std::array<int, 3> kinds{};
    std::array<int, 3> bonuses{};
    const int kDraws = 10000;
    for (int n = 0; n < kDraws; ++n) {
        // Every car starts each opening with all items locked again.
        if (n % 50 == 0) w.store.DeleteAll(), core::keys::SetCarGroupOpen(1);
        int before = core::keys::Coins();
        w.unlocker->RandomUnlock();
        ASSERT_GE(w.unlocker->rNum, 0);
        ASSERT_LE(w.unlocker->rNum, 99);
        ASSERT_TRUE(w.unlocker->CarID == 3 || w.unlocker->CarID == 4) << w.unlocker->CarID;
        ASSERT_GE(w.unlocker->lastItem, 1);
        ++kinds[size_t(w.unlocker->lastKind)];
        int paid = core::keys::Coins() - before;
        ++bonuses[paid == 250 ? 0 : paid == 500 ? 1 : paid == 1000 ? 2 : (ADD_FAILURE() << paid, 0)];
    }
    for (int i = 0; i < 3; ++i) {
        RecordProperty("kind" + std::to_string(i), kinds[size_t(i)]);
        RecordProperty("bonus" + std::to_string(i), bonuses[size_t(i)]);
    }
    EXPECT_NEAR(kinds[0] / double(kDraws), 0.31, 0.015);
    EXPECT_NEAR(kinds[1] / double(kDraws), 0.40, 0.015);
    EXPECT_NEAR(kinds[2] / double(kDraws), 0.29, 0.015);
    EXPECT_NEAR(bonuses[0] / double(kDraws), 0.61, 0.015);
    EXPECT_NEAR(bonuses[1] / double(kDraws), 0.30, 0.015);
    EXPECT_NEAR(bonuses[2] / double(kDraws), 0.09, 0.01);
}

TEST(CaseDraw, UnlocksPerCarAndPaysCoinsWhenTheKindIsComplete) {
    CaseWorld w;
    eng::Random::Instance().Seed(7);
    // Group 0 only: cars 0-2. Every item of every kind ends up unlocked for
    // the car drawn, each exactly once, then the case pays the coin prize.
    int items = 0, prizes = 0;
    for (int n = 0; n < 200; ++n) {
        w.unlocker->RandomUnlock();
        ASSERT_LE(w.unlocker->CarID, 2);
        if (w.unlocker->lastItem >= 0) {
            ++items;
            EXPECT_FALSE(w.kase->Money);
        } else {
            ++prizes;
            EXPECT_TRUE(w.kase->Money);
        }
    }
    EXPECT_EQ(items, 3 * (3 + 2 + 4));
    EXPECT_EQ(prizes, 200 - items);
    for (int car = 0; car <= 2; ++car)
        for (int id : {1, 2, 3}) EXPECT_EQ(w.store.GetInt(core::keys::kSideDecal.Of(car, id)), 1);
    // The keys are each car's own.
    EXPECT_EQ(w.store.GetInt(core::keys::kSideDecal.Of(3, 1)), 0);
    EXPECT_EQ(w.store.GetInt("1SideDecal2"), 1);
}

// Advert-case controls: one per try left, none at 0; a try used at 0 leaves 0.
TEST(CaseTries, ControlsFollowTheTriesAndNeverGoBelowZero) {
    const std::pair<int, int> shown[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {9, 4}, {-1, 0}};
    CaseWorld w;
    for (auto [tries, controls] : shown) {
        w.store.SetInt("CaseAds", tries);
        w.kase->AdsCaseButtonCheck();
        EXPECT_EQ(w.Shown(), controls) << tries;
    }
    w.store.SetInt("CaseAds", 1);
    w.kase->AdsOn(true);
    w.kase->AdsCaseComplite();
    EXPECT_EQ(w.store.GetInt("CaseAds"), 0);
    EXPECT_FALSE(w.kase->isAds);
    w.kase->AdsCaseComplite();
    EXPECT_EQ(w.store.GetInt("CaseAds"), 0);
    EXPECT_EQ(w.kase->AdsCaseNum, 0);
    EXPECT_EQ(w.Shown(), 0);
}

} // namespace
