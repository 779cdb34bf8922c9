#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// Starts the advertising service with the game's identifier, and shows the
// interstitial when the garage asks for it (every fifth arrival).
class Ads_Initialize : public eng::Component {
public:
    std::string AndroidGameID; // the game's identifier at the service: scene data
    bool testMode = true;

    // Early, so that the garage's start, which may ask for the interstitial,
    // finds the service running.
    void Awake() override;
    void ShowAds();
};

} // namespace game
