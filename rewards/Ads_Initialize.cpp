#include "rewards/Ads_Initialize.h"

#include "platform/AdvertService.h"
#include "platform/Log.h"
#include "platform/Reflect.h"

namespace game {

void Ads_Initialize::Awake() {
    auto& ads = eng::AdvertService::Instance();
    if (!ads.IsInitialized()) ads.Initialize(AndroidGameID, testMode);
}

void Ads_Initialize::ShowAds() {
    auto& ads = eng::AdvertService::Instance();
    if (!ads.IsInitialized()) ads.Initialize(AndroidGameID, testMode);
    eng::Log::Info("interstitial advert");
    ads.Show("video");
}

} // namespace game

using game::Ads_Initialize;
CREST_COMPONENT(Ads_Initialize) {
    t.Field("AndroidGameID", &Ads_Initialize::AndroidGameID);
    t.Field("testMode", &Ads_Initialize::testMode);
    t.Op("ShowAds", &Ads_Initialize::ShowAds);
}
