#include "daily/DailyMissionLoadProgress.h"

#include <cmath>
#include <cstdio>

#include "daily/DailyMission.h"
#include "daily/DailyMissionsManager.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/TimedRewards.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace game {

namespace {
const eng::Color kLocked(90, 90, 90, 255);
const eng::Color kOpenBack(50, 50, 50, 255);
const eng::Color kOpenIcon(155, 191, 40, 255);
} // namespace

DailyMission* DailyMissionLoadProgress::Entry(int slot) const {
    return slot == 1 ? dm1 : slot == 2 ? dm2 : slot == 3 ? dm3 : nullptr;
}

void DailyMissionLoadProgress::Awake() {
    if (dailyMark) dailyMark->SetActive(false);
    if (dailyMissionButton) dailyMissionButton->interactable = false;
    if (dailyButtonImage1) dailyButtonImage1->color = kLocked;
    if (dailyButtonImage2) dailyButtonImage2->color = kLocked;
}

void DailyMissionLoadProgress::OnEnable() {
    if (!timeReward) return;
    subscribed_ = timeReward;
    claimToken_ = timeReward->AddCanClaimListener([this] { OnCanClaim(); });
    initToken_ = timeReward->AddInitializedListener(
        [this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void DailyMissionLoadProgress::OnDisable() {
    if (subscribed_ && !subscribed_->destroyed()) {
        subscribed_->RemoveListener(initToken_);
        subscribed_->RemoveListener(claimToken_);
    }
    subscribed_ = nullptr;
}

void DailyMissionLoadProgress::Start() {
    DailyMissionsManager& manager = DailyMissionsManager::Instance();
    for (int slot = 1; slot <= 3; ++slot) manager.RegisterEntry(slot, Entry(slot));
}

void DailyMissionLoadProgress::OnInitialize(bool error, const std::string&) {
    // Without the time the board stays locked; the missions still count.
    if (error) return;
    if (dailyMissionButton) dailyMissionButton->interactable = true;
    if (dailyButtonImage1) dailyButtonImage1->color = kOpenBack;
    if (dailyButtonImage2) dailyButtonImage2->color = kOpenIcon;
    // The very first day keeps its starting missions until the next 09:00
    // instead of drawing new ones at the first look at the board.
    if (timeReward && timeReward->neverClaimed()) {
        timeReward->ClaimReward(0);
        ResetMissions();
    }
    UpdateOnStartMark();
    ticking_ = true;
}

void DailyMissionLoadProgress::Update() {
    if (!ticking_ || !timeReward) return;
    timeReward->Advance();
    UpdateTextInfo();
}

void DailyMissionLoadProgress::UpdateTextInfo() {
    bool allTaken = true;
    for (int slot = 1; slot <= 3; ++slot)
        if (DailyMission* e = Entry(slot); !e || !e->rewardTaken) allTaken = false;
    if (dailyMark) dailyMark->SetActive(!allTaken);
    if (MissionTimer && timeReward) {
        std::string text = TimerText(timeReward->RemainingSeconds());
        if (MissionTimer->text != text) MissionTimer->text = std::move(text);
    }
}

std::string DailyMissionLoadProgress::TimerText(double seconds) {
    long long total = seconds > 0.0 && std::isfinite(seconds) ? (long long)seconds : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", total / 3600, int(total / 60 % 60), int(total % 60));
    return buf;
}

void DailyMissionLoadProgress::UpdateOnStartMark() {
    for (int slot = 1; slot <= 3; ++slot)
        if (DailyMission* e = Entry(slot)) e->CheckMissionStatus(slot);
}

void DailyMissionLoadProgress::ResetDailyMissions() {
    if (!timeReward || !timeReward->initialized() || timeReward->initError()) return;
    if (timeReward->RemainingSeconds() > 0.0) return;
    sendNotif = true;
    DailyMissionsManager::Instance().SetDailyMissionContinue();
    UpdateOnStartMark();
    timeReward->ClaimReward(0);
    ResetMissions();
}

void DailyMissionLoadProgress::ResetMissions() {
    if (!timeReward) return;
    timeReward->AlignToMark(kRenewalMark, 86400.0);
    if (sendNotif) {
        eng::Links::Call(gameObject().world(), "NotificationScript", "ScheduleDaily",
                         eng::Value(float(timeReward->RemainingSeconds())));
        sendNotif = false;
    }
}

void DailyMissionLoadProgress::LoadMissionProgress() {
    DailyMissionsManager::Instance().LoadMissionProgress();
    UpdateOnStartMark();
}

void DailyMissionLoadProgress::SetNewDailyMissions() {
    DailyMissionsManager::Instance().SetDailyMissionContinue();
    UpdateOnStartMark();
}

void DailyMissionLoadProgress::ResetDailyTimer() {
    if (timeReward) timeReward->Reset();
}

} // namespace game

using game::DailyMissionLoadProgress;
CREST_COMPONENT(DailyMissionLoadProgress) {
    t.Field("dm1", &DailyMissionLoadProgress::dm1);
    t.Field("dm2", &DailyMissionLoadProgress::dm2);
    t.Field("dm3", &DailyMissionLoadProgress::dm3);
    t.Field("dailyMissionButton", &DailyMissionLoadProgress::dailyMissionButton);
    t.Field("dailyButtonImage1", &DailyMissionLoadProgress::dailyButtonImage1);
    t.Field("dailyButtonImage2", &DailyMissionLoadProgress::dailyButtonImage2);
    t.Field("dailyMark", &DailyMissionLoadProgress::dailyMark);
    t.Field("timeReward", &DailyMissionLoadProgress::timeReward);
    t.Field("MissionTimer", &DailyMissionLoadProgress::MissionTimer);
    t.Op("ResetDailyMissions", &DailyMissionLoadProgress::ResetDailyMissions);
    t.Op("ResetMissions", &DailyMissionLoadProgress::ResetMissions);
    t.Op("LoadMissionProgress", &DailyMissionLoadProgress::LoadMissionProgress);
    t.Op("UpdateOnStartMark", &DailyMissionLoadProgress::UpdateOnStartMark);
    t.Op("UpdateTextInfo", &DailyMissionLoadProgress::UpdateTextInfo);
    t.Op("SetNewDailyMissions", &DailyMissionLoadProgress::SetNewDailyMissions);
    t.Op("ResetDailyTimer", &DailyMissionLoadProgress::ResetDailyTimer);
}
