#pragma once
#include <string>

#include "platform/AdvertService.h"
#include "platform/Component.h"

namespace game {

class Case;

// An advert-case control: with a try left, waits for a rewarded advert and,
// when it was watched to its end, opens the case as an advert case (the try
// is used up when the player leaves the case view).
class Ads_CaseOpen : public eng::Component {
public:
    std::string placementId = "rewardedVideo";
    Case* CaseScript = nullptr;

    void Update() override;
    void AdsOpenCase();
    void AdFinished(eng::ShowResult result);

    bool waiting() const { return waiting_; }

private:
    bool waiting_ = false;
};

} // namespace game
