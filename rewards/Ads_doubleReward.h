#pragma once
#include <string>

#include "platform/AdvertService.h"
#include "platform/Component.h"

namespace game {

// The double-reward control of a result screen: offered while a rewarded
// advert is ready; an advert watched to its end pays the race (or long-level)
// reward once more, and a failed or skipped one pays nothing.
class Ads_doubleReward : public eng::Component {
public:
    std::string placementId = "rewardedVideo";
    eng::GameObject* RewardButton = nullptr;
    bool LoongLevel = false;

    // The result screen is shown: the control follows the readiness.
    void OnEnable() override { AdsCheckUpdate(); }
    void Update() override;

    void AdsCheckUpdate();
    void ShowAdsDouble();
    void AdFinished(eng::ShowResult result);

    bool waiting() const { return waiting_; }

private:
    bool waiting_ = false;
};

} // namespace game
