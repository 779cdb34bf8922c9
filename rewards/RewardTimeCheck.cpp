/*
 * Keeps the free case's controls in step with its countdown. The garage's case button starts
 * locked and opens when the countdown initialises without error; from then on Update advances it
 * and refreshes the time left. When the countdown reports a claim, OnCanClaim swaps the locked
 * control for the opening one, and GetFreeCase claims the reward and opens the case in a single
 * step.
 */
#include "rewards/RewardTimeCheck.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/TimedRewards.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "rewards/Case.h"

namespace game {

namespace {
const eng::Color kLocked(90, 90, 90, 255);
const eng::Color kOpen(80, 96, 51, 255);
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

// The lock is set here, ahead of the subscription in OnEnable, so it cannot undo an initialisation
// reported as soon as the listener is added.
void RewardTimeCheck::Awake() {
    DisableCase();
    if (!CaseScript) CaseScript = gameObject().world().FindObjectOfType<Case>(true);
}

void RewardTimeCheck::OnEnable() {
    if (!timedRewards) return;
    // OnDisable unsubscribes from this object, not from whatever timedRewards then points to.
    subscribed_ = timedRewards;
    claimToken_ = timedRewards->AddCanClaimListener([this] { OnCanClaim(); });
    initToken_ = timedRewards->AddInitializedListener(
        [this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void RewardTimeCheck::OnDisable() {
    if (subscribed_ && !subscribed_->destroyed()) {
        subscribed_->RemoveListener(initToken_);
        subscribed_->RemoveListener(claimToken_);
    }
    subscribed_ = nullptr;
}

void RewardTimeCheck::Start() {
    // Nothing is offered before the countdown knows the time. (A countdown
    // that initialised before this start has told its state already.)
    if (!ticking_) {
        Show(Button, false);
        Show(ButtonClosed, false);
        Show(FreeCaseMark, false);
    }
}

void RewardTimeCheck::DisableCase() {
    if (CaseButtonMM) CaseButtonMM->interactable = false;
    if (CaseButtonColorMM) CaseButtonColorMM->color = kLocked;
}

void RewardTimeCheck::OnInitialize(bool error, const std::string&) {
    if (error) {
        // Without a working countdown the garage's case button is locked and ticking_ is not set.
        DisableCase();
        return;
    }
    // Initialisation opens the garage's button whether or not a free case is due; the case view's
    // own controls follow from UpdateTextInfo and OnCanClaim.
    if (CaseButtonColorMM) CaseButtonColorMM->color = kOpen;
    if (CaseButtonMM) CaseButtonMM->interactable = true;
    ticking_ = true;
}

void RewardTimeCheck::Update() {
    if (!ticking_ || !timedRewards) return;
    // Advanced before the text is refreshed, so the time shown belongs to this frame.
    timedRewards->Advance();
    UpdateTextInfo();
}

void RewardTimeCheck::UpdateTextInfo() {
    // With no time left the display belongs to OnCanClaim; going on would hide the opening control
    // again and replace "OPEN" with a time.
    if (!timedRewards || timedRewards->RemainingSeconds() <= 0.0) return;
    Show(ButtonClosed, true);
    Show(Button, false);
    // The badge can stay lit while the free case is counting down: with AdsCaseNum at 2 it shows,
    // at 0 it goes out.
    Show(FreeCaseMark, CaseScript && CaseScript->AdsCaseNum > 0);
    if (TimeText) {
        std::string text = timedRewards->FormattedRemaining();
        // Written only when the formatted time differs, not on every frame.
        if (TimeText->text != text) TimeText->text = std::move(text);
    }
}

// Undoes what UpdateTextInfo shows during the countdown. The badge needs no look at AdsCaseNum
// here, because the free case alone justifies it.
void RewardTimeCheck::OnCanClaim() {
    Show(ButtonClosed, false);
    Show(Button, true);
    Show(FreeCaseMark, true);
    if (TimeText) TimeText->text = "OPEN";
}

void RewardTimeCheck::GetFreeCase() {
    // Only a case that is due is taken (the control is hidden otherwise), and
    // only when the case view can open it: claiming and opening go together,
    // so a press can never use up the free case without a prize.
    if (!timedRewards || !timedRewards->canClaim()) {
        eng::Log::Warning("free case: not due yet");
        return;
    }
    // These checks come before the claim: with the case view missing, busy or already open, the
    // press leaves the reward claimable for a later one.
    if (!CaseScript || CaseScript->busy() || CaseScript->isOpen) return;
    timedRewards->ClaimReward(0);
    CaseScript->AdsOn(false);
    CaseScript->CaseOpen();
    // Refreshes at once, so if the claim has restarted the countdown the locked control returns
    // without waiting for the next frame.
    UpdateTextInfo();
}

void RewardTimeCheck::ResetTime() {
    if (timedRewards) timedRewards->Reset();
}

} // namespace game

using game::RewardTimeCheck;
CREST_COMPONENT(RewardTimeCheck) {
    t.Field("Button", &RewardTimeCheck::Button);
    t.Field("ButtonClosed", &RewardTimeCheck::ButtonClosed);
    t.Field("FreeCaseMark", &RewardTimeCheck::FreeCaseMark);
    t.Field("CaseButtonMM", &RewardTimeCheck::CaseButtonMM);
    t.Field("CaseButtonColorMM", &RewardTimeCheck::CaseButtonColorMM);
    t.Field("TimeText", &RewardTimeCheck::TimeText);
    t.Field("CaseScript", &RewardTimeCheck::CaseScript);
    t.Field("timedRewards", &RewardTimeCheck::timedRewards);
    t.Op("GetFreeCase", &RewardTimeCheck::GetFreeCase);
    t.Op("ResetTime", &RewardTimeCheck::ResetTime);
    t.Op("UpdateTextInfo", &RewardTimeCheck::UpdateTextInfo);
    t.Op("DisableCase", &RewardTimeCheck::DisableCase);
}
