#pragma once
#include <string>

#include "platform/AdvertService.h"
#include "platform/ObjectRef.h"

namespace eng {

// The advertising service of the desktop: no network and no third party; an
// advert is the game's own screen, the template "ads/HouseAd" (a HouseAd
// component), shown over the running scene, and the banner is the template
// "ads/HouseBanner". Every placement is ready once initialised and while no
// advert is on screen.
class HouseAdverts : public AdvertService {
public:
    static constexpr float kDefaultSeconds = 15.0f;
    static constexpr const char* kAdTemplate = "ads/HouseAd";
    static constexpr const char* kBannerTemplate = "ads/HouseBanner";

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, Done done = {}) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(std::string_view placement) override;
    void HideBanner() override;

    // Length of an advert (the command line's --ad-seconds).
    static void SetAdSeconds(float seconds);
    static float AdSeconds();

    const std::string& gameId() const { return gameId_; }
    bool showing() const;
    bool bannerShown() const { return bool(banner_); }

private:
    bool initialized_ = false;
    bool testMode_ = true;
    std::string gameId_;
    ObjectRef showing_;
    ObjectRef banner_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

} // namespace eng
