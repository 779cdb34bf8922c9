/*
 * Drives the countdown behind the advert-case tries and refills them once it has run out. OnEnable
 * subscribes to the countdown; a successful initialisation lets Update advance it every frame.
 * ResetTries stores the new tries, claims the reward and realigns the countdown, and sendNotif
 * carries the news of a refill to ResetDailyTimer, which schedules the notice.
 */
#include "rewards/RewarDailyCheck.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/TimedRewards.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "rewards/Case.h"
#include "rewards/NotificationScript.h"
#include "rewards/RewardTimeCheck.h"

namespace game {

void RewarDailyCheck::OnEnable() {
    if (!timedRewards) return;
    // Remembered apart from the public field, so OnDisable removes the listeners from the
    // countdown they were added to even if timedRewards has been changed since.
    subscribed_ = timedRewards;
    claimToken_ = timedRewards->AddCanClaimListener([this] { OnCanClaim(); });
    initToken_ = timedRewards->AddInitializedListener(
        [this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void RewarDailyCheck::OnDisable() {
    // The countdown may have been destroyed first; its listeners are then left alone.
    if (subscribed_ && !subscribed_->destroyed()) {
        subscribed_->RemoveListener(initToken_);
        subscribed_->RemoveListener(claimToken_);
    }
    subscribed_ = nullptr;
}

void RewarDailyCheck::OnInitialize(bool error, const std::string&) {
    // After an error ticking_ stays as it was, so a countdown that never initialised is not
    // advanced.
    if (!error) ticking_ = true;
}

void RewarDailyCheck::Update() {
    if (!ticking_ || !timedRewards) return;
    timedRewards->Advance();
    if (TestText) {
        std::string text = timedRewards->FormattedRemaining();
        if (TestText->text != text) TestText->text = std::move(text);
    }
}

void RewarDailyCheck::ResetTries() {
    if (!timedRewards || !timedRewards->initialized() || timedRewards->initError()) return;
    if (timedRewards->RemainingSeconds() <= 0.0) {
        // Left-over tries are replaced, not added to.
        core::Prefs().SetInt(core::keys::kCaseAds.Of(), Tries);
        // Set before ResetDailyTimer runs below, which uses it up: one refill asks for one notice,
        // and a visit before the countdown's end asks for none.
        sendNotif = true;
        if (Case* c = gameObject().world().FindObjectOfType<Case>(true)) c->AdsCaseButtonCheck();
    }
    timedRewards->ClaimReward(0);
    ResetDailyTimer();
}

void RewarDailyCheck::ResetDailyTimer() {
    if (!timedRewards) return;
    // The marks lie 21600 seconds apart, counted from 0: hours 0, 6, 12 and 18.
    timedRewards->AlignToMark(0.0, kMarkEvery);
    if (sendNotif) {
        // The remaining time is read after the realignment, so the notice is timed to the end of
        // the new countdown.
        if (auto* n = gameObject().world().FindObjectOfType<NotificationScript>())
            n->ScheduleAdsCases(float(timedRewards->RemainingSeconds()));
        // Cleared even when no NotificationScript was found, so the notice is not made up for
        // later.
        sendNotif = false;
    }
}

void RewarDailyCheck::ResetAll() {
    if (timedRewards) timedRewards->Reset();
}

// Works only at tutorial stage 1 and moves it to 2, so a repeated press does nothing. Resets the
// free case's countdown as well as this one.
void RewarDailyCheck::OpenAdsCases() {
    core::SaveStore& prefs = core::Prefs();
    if (core::keys::TutorialStage(prefs) != 1) return;
    if (RewardTimeCheck* free = gameObject().world().FindObjectOfType<RewardTimeCheck>(true)) free->ResetTime();
    ResetAll();
    core::keys::SetTutorialStage(2, prefs);
}

} // namespace game

using game::RewarDailyCheck;
CREST_COMPONENT(RewarDailyCheck) {
    t.Field("Tries", &RewarDailyCheck::Tries);
    t.Field("timedRewards", &RewarDailyCheck::timedRewards);
    t.Field("TestText", &RewarDailyCheck::TestText);
    t.Op("ResetTries", &RewarDailyCheck::ResetTries);
    t.Op("ResetDailyTimer", &RewarDailyCheck::ResetDailyTimer);
    t.Op("ResetAll", &RewarDailyCheck::ResetAll);
    t.Op("OpenAdsCases", &RewarDailyCheck::OpenAdsCases);
}
