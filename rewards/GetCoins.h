#pragma once
#include "platform/Component.h"

namespace game {

// The developer menu's actions: set the coin balance, hand out the timed
// rewards at once, switch banners, open everything, erase the save store and
// open the older class-based car screen. Its object shows only in a run
// started with --developer; in any other run it hides itself when the scene
// wakes.
class GetCoins : public eng::Component {
  public:
    int HowMuch = 100000;

    static void AllowDeveloperMenu(bool allowed);
    static bool DeveloperMenuAllowed();

    void Awake() override;

    void GetCo();
    void OpenAdsCases();
    void OnOffAds(int n);
    void OpenAll();
    void DeletAllData();
    // The older class-based car screen, kept in a scene of its own.
    void OpenClassCars();
};

} // namespace game
