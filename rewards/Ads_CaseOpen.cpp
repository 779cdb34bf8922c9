#include "rewards/Ads_CaseOpen.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectRef.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "rewards/Case.h"

namespace game {

void Ads_CaseOpen::AdsOpenCase() {
    // No try left: nothing is offered, whatever reached this.
    if (core::Prefs().GetInt(core::keys::kCaseAds.Of()) <= 0) {
        eng::Log::Warning("advert case: no tries left");
        return;
    }
    if (CaseScript && (CaseScript->busy() || CaseScript->isOpen)) return;
    waiting_ = true;
}

void Ads_CaseOpen::Update() {
    if (!waiting_) return;
    auto& ads = eng::AdvertService::Instance();
    if (!ads.IsReady(placementId)) return;
    waiting_ = false;
    eng::ObjectRef self = &gameObject();
    ads.Show(placementId, [self](eng::ShowResult result) {
        if (eng::GameObject* o = self.get())
            if (auto* me = o->GetComponent<Ads_CaseOpen>()) me->AdFinished(result);
    });
}

void Ads_CaseOpen::AdFinished(eng::ShowResult result) {
    switch (result) {
    case eng::ShowResult::Failed: eng::Log::Error("Video failed to show"); return;
    case eng::ShowResult::Skipped: eng::Log::Warning("The player skipped the video - DO NOT REWARD!"); return;
    case eng::ShowResult::Finished: break;
    }
    if (!CaseScript) return;
    CaseScript->AdsOn(true);
    CaseScript->CaseOpen();
}

} // namespace game

using game::Ads_CaseOpen;
CREST_COMPONENT(Ads_CaseOpen) {
    t.Field("placementId", &Ads_CaseOpen::placementId);
    t.Field("CaseScript", &Ads_CaseOpen::CaseScript);
    t.Op("AdsOpenCase", &Ads_CaseOpen::AdsOpenCase);
}
