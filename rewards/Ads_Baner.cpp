#include "rewards/Ads_Baner.h"

#include "core/SaveKeys.h"
#include "platform/AdvertService.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void Ads_Baner::Start() {
    auto& ads = eng::AdvertService::Instance();
    ads.SetBannerPosition(eng::BannerPosition::BottomCenter);
    if (core::Prefs().GetInt(core::keys::kAdsOn.Of()) != 0) return;
    if (inMenu) {
        ads.HideBanner();
        return;
    }
    waiting_ = true;
    untilCheck_ = 0.0f;
}

void Ads_Baner::Update() {
    if (!waiting_) return;
    untilCheck_ -= gameObject().world().time().unscaledDeltaTime;
    if (untilCheck_ > 0.0f) return;
    untilCheck_ = kCheckEvery;
    auto& ads = eng::AdvertService::Instance();
    if (!ads.IsReady("banner")) return;
    ads.ShowBanner(bannerPlacement);
    waiting_ = false;
}

} // namespace game

using game::Ads_Baner;
CREST_COMPONENT(Ads_Baner) {
    t.Field("bannerPlacement", &Ads_Baner::bannerPlacement);
    t.Field("inMenu", &Ads_Baner::inMenu);
}
