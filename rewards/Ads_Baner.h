#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// The banner of a scene: shown at the bottom centre once its placement is
// ready, unless the player switched banners off (`AdsOn`); on a scene marked
// `inMenu` it hides the banner instead.
class Ads_Baner : public eng::Component {
public:
    std::string bannerPlacement = "banner";
    bool inMenu = false;

    static constexpr float kCheckEvery = 0.5f;

    void Start() override;
    void Update() override;

private:
    bool waiting_ = false;
    float untilCheck_ = 0.0f;
};

} // namespace game
