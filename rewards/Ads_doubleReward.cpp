#include "rewards/Ads_doubleReward.h"

#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/ObjectRef.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "progression/EndScreenLoong.h"

namespace game {

void Ads_doubleReward::AdsCheckUpdate() {
    if (!RewardButton) return;
    const bool ready = eng::AdvertService::Instance().IsReady(placementId);
    // The long-level result screen shows its own double control.
    RewardButton->SetActive(ready && !LoongLevel);
}

void Ads_doubleReward::ShowAdsDouble() { waiting_ = true; }

void Ads_doubleReward::Update() {
    if (!waiting_) return;
    auto& ads = eng::AdvertService::Instance();
    if (!ads.IsReady(placementId)) return; // no time limit: keep waiting
    waiting_ = false;
    // The screen may be gone when the advert ends (a scene change).
    eng::ObjectRef self = &gameObject();
    ads.Show(placementId, [self](eng::ShowResult result) {
        if (eng::GameObject* o = self.get())
            if (auto* me = o->GetComponent<Ads_doubleReward>()) me->AdFinished(result);
    });
}

void Ads_doubleReward::AdFinished(eng::ShowResult result) {
    switch (result) {
    case eng::ShowResult::Failed: eng::Log::Error("Video failed to show"); return;
    case eng::ShowResult::Skipped: eng::Log::Warning("The player skipped the video - DO NOT REWARD!"); return;
    case eng::ShowResult::Finished: break;
    }
    eng::World& world = gameObject().world();
    if (LoongLevel) {
        if (auto* screen = world.FindObjectOfType<EndScreenLoong>(true)) screen->DoublePrize();
    } else {
        // The race result is a folder above: reached by its registered name.
        eng::Links::Call(world, "EndOfGame", "DoubleReward");
    }
    if (RewardButton) RewardButton->SetActive(false);
}

} // namespace game

using game::Ads_doubleReward;
CREST_COMPONENT(Ads_doubleReward) {
    t.Field("placementId", &Ads_doubleReward::placementId);
    t.Field("RewardButton", &Ads_doubleReward::RewardButton);
    t.Field("LoongLevel", &Ads_doubleReward::LoongLevel);
    t.Op("AdsCheckUpdate", &Ads_doubleReward::AdsCheckUpdate);
    t.Op("ShowAdsDouble", &Ads_doubleReward::ShowAdsDouble);
}
