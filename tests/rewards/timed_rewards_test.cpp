/*
 * Tests the free case and the refill of advert tries, both driven by TimedRewards countdowns.
 * Garage builds the two script objects inactive, wires their fields and gives both timers a clock
 * the test controls; Wake must then activate them before a test acts. Claims and tries are kept in
 * the store, while the scripts turn the timers' state into buttons, a badge and a text. Tests move
 * time by changing a timer's countdown or running frames, not by waiting.
 */
#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/GameObject.h"
#include "platform/TimedRewards.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/MissionsManager.h"
#include "rewards/Case.h"
#include "rewards/RewarDailyCheck.h"
#include "rewards/RewardTimeCheck.h"

using game::Case;
using game::RewarDailyCheck;
using game::RewardTimeCheck;

namespace {

constexpr double kMidnight = 1798070400.0; // 2026-12-24 00:00 UTC

// The garage's case button with the free-case countdown, and the tries
// countdown beside the case, on a clock the test sets.
struct Garage {
    core::SaveStore store;
    eng::World world;
    // The clock starts at 14:25:10, from which the expected remaining times below are worked out.
    double clock = kMidnight + 14 * 3600 + 25 * 60 + 10;
    bool clockOk = true;
    RewardTimeCheck* free = nullptr;
    RewarDailyCheck* tries = nullptr;
    eng::TimedRewards* freeTimer = nullptr;
    eng::TimedRewards* triesTimer = nullptr;
    Case* kase = nullptr;
    eng::Button* caseButton = nullptr;
    eng::GameObject *open = nullptr, *closed = nullptr, *mark = nullptr;
    eng::Text* timeText = nullptr;

    eng::TimedRewards& Timer(eng::GameObject& o, float interval, int id) {
        auto& t = o.AddComponent<eng::TimedRewards>();
        t.interval = interval;
        t.instanceId = id;
        // The lambda reads clock and clockOk through this at the time of the call, so a test can
        // make the clock fail after the timers are built. It also means the Garage must not be
        // moved or copied.
        t.SetTimeSource([this] { return eng::ClockReading{clockOk, clockOk ? "" : "no clock", clock, 0}; });
        return t;
    }

    Garage() {
        core::SaveStore::SetCurrent(&store);
        world.CreateObject("MissionsGO").AddComponent<game::MissionsManager>();
        open = &world.CreateObject("FreeCaseButton");
        closed = &world.CreateObject("FreeCaseClosed");
        mark = &world.CreateObject("FreeCaseMark");
        timeText = &world.CreateObject("FreeCaseTime").AddComponent<eng::Text>();

        eng::GameObject& scripts = world.CreateObject("CaseScripts");
        // Held inactive so that the timer, its time source and the tries are set before the
        // scripts start; the case button below is treated the same way.
        scripts.SetActive(false);
        kase = &scripts.AddComponent<Case>();
        triesTimer = &Timer(scripts, 6 * 3600.0f, 1);
        tries = &scripts.AddComponent<RewarDailyCheck>();
        tries->timedRewards = triesTimer;
        tries->Tries = 3;

        eng::GameObject& b = world.CreateObject("CaseButton");
        b.SetActive(false);
        caseButton = &b.AddComponent<eng::Button>();
        freeTimer = &Timer(b, 4 * 3600.0f, 0);
        free = &b.AddComponent<RewardTimeCheck>();
        free->Button = open;
        free->ButtonClosed = closed;
        free->FreeCaseMark = mark;
        free->CaseButtonMM = caseButton;
        free->CaseButtonColorMM = &b.AddComponent<eng::UIImage>();
        free->TimeText = timeText;
        free->CaseScript = kase;
        free->timedRewards = freeTimer;
    }
    void Wake() {
        // Find is used to see whether the object is already active; if it is not, the lookup that
        // includes inactive objects is needed to reach it.
        world.Find("CaseScripts") ? void() : world.FindIncludingInactive("CaseScripts")->SetActive(true);
        world.FindIncludingInactive("CaseButton")->SetActive(true);
        world.Frame(1.0f / 60.0f);
    }
    ~Garage() { core::SaveStore::SetCurrent(nullptr); }
};

TEST(FreeCase, LockedUntilTheTimeIsKnownThenOfferedAndTakenOnce) {
    Garage g;
    // Set before Wake, so the timers meet the failing clock on their first reading and neither
    // countdown starts.
    g.clockOk = false;
    g.Wake();
    EXPECT_FALSE(g.caseButton->interactable);
    EXPECT_FALSE(g.free->ticking());
    EXPECT_FALSE(g.tries->ticking());

    // From here the current store is this second garage's, as its constructor replaces the first
    // one's.
    Garage fine;
    fine.Wake();
    EXPECT_TRUE(fine.caseButton->interactable);
    // Never taken: the free case is there at once.
    fine.world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(fine.open->activeSelf());
    EXPECT_FALSE(fine.closed->activeSelf());
    EXPECT_EQ(fine.timeText->text, "OPEN");
    fine.free->GetFreeCase();
    const std::string taken = fine.store.GetString("TimedRewardsTime");
    fine.world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(fine.open->activeSelf());
    EXPECT_TRUE(fine.closed->activeSelf());
    // A claim starts the four-hour interval again, and one frame later the display has just
    // dropped below 04:00.
    EXPECT_EQ(fine.timeText->text.substr(0, 5), "03:59");
    EXPECT_EQ(fine.store.GetString("TimedRewardsTime").substr(0, 19), "2026-12-24T14:25:10");
    // Pressed again (the control is hidden): nothing more is claimed.
    fine.free->GetFreeCase();
    EXPECT_EQ(fine.store.GetString("TimedRewardsTime"), taken);
}

TEST(FreeCase, TheBadgeFollowsTheTriesWhileCountingAndShowsWhenDue) {
    Garage g;
    g.Wake();
    g.store.SetInt("CaseAds", 0);
    g.kase->AdsCaseButtonCheck();
    // The claim starts the countdown; while it runs, the badge depends on the tries alone.
    g.freeTimer->ClaimReward(0);
    g.world.Frame(1.0f / 60.0f);
    EXPECT_FALSE(g.mark->activeSelf());
    g.store.SetInt("CaseAds", 2);
    g.kase->AdsCaseButtonCheck();
    g.world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(g.mark->activeSelf());
    g.store.SetInt("CaseAds", 0);
    g.kase->AdsCaseButtonCheck();
    // The next frame of 0.1 s outlasts the 0.01 s left, so the case falls due and the badge shows
    // even with no tries.
    g.freeTimer->SetRemainingSeconds(0.01);
    g.world.Frame(0.1f);
    EXPECT_TRUE(g.mark->activeSelf());
    EXPECT_TRUE(g.open->activeSelf());
}

TEST(AdvertTries, RefillOnlyWhenRunOutAndAlwaysRealign) {
    Garage g;
    g.Wake();
    g.store.SetInt("CaseAds", 1);
    g.tries->ResetTries(); // never claimed: refills
    EXPECT_EQ(g.store.GetInt("CaseAds"), 3);
    // The refill ends on a six-hour mark counted from midnight, not six hours from now: from
    // 14:25:10 to 18:00:00 is 03:34:50. The tries were set to 3, not raised by 3.
    EXPECT_EQ(g.triesTimer->FormattedRemaining(), "03:34:50");
    g.store.SetInt("CaseAds", 2);
    // AdvanceBy takes ten minutes off this timer's countdown only; the clock field stays as it
    // was.
    g.triesTimer->AdvanceBy(600.0);
    g.tries->ResetTries(); // still running: tries stay, the end stays at 18:00
    EXPECT_EQ(g.store.GetInt("CaseAds"), 2);
    EXPECT_EQ(g.triesTimer->FormattedRemaining(), "03:24:50");
    // Four hours is more than the 03:24:50 left, so the timer runs out and the next reset refills.
    g.triesTimer->AdvanceBy(4 * 3600.0);
    g.tries->ResetTries();
    EXPECT_EQ(g.store.GetInt("CaseAds"), 3) << "left-over tries are replaced";
}

TEST(AdvertTries, TheFirstVisitAfterOnboardingHandsOutOnce) {
    Garage g;
    g.Wake();
    // Both rewards are claimed first, so neither can be claimable unless OpenAdsCases makes it so.
    g.freeTimer->ClaimReward(0);
    g.triesTimer->ClaimReward(0);
    core::keys::SetTutorialStage(2);
    g.tries->OpenAdsCases();
    EXPECT_FALSE(g.freeTimer->canClaim());

    // Stage 1 is the one that triggers the handout; moving on to stage 2 is what keeps it from
    // happening again.
    core::keys::SetTutorialStage(1);
    g.tries->OpenAdsCases();
    EXPECT_TRUE(g.freeTimer->canClaim());
    EXPECT_TRUE(g.triesTimer->canClaim());
    EXPECT_EQ(core::keys::TutorialStage(), 2);
}

} // namespace
