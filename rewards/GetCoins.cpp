#include "rewards/GetCoins.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "shell/LoadingScreen.h"

namespace game {

namespace {
bool gDeveloperMenu = false;
constexpr int kIndices = 70; // cars, groups and levels the actions open
constexpr int kItems = 40;   // vinyl and rim items per car
constexpr const char* kClassCarsScene = "ClassGarage";
} // namespace

void GetCoins::AllowDeveloperMenu(bool allowed) { gDeveloperMenu = allowed; }
bool GetCoins::DeveloperMenuAllowed() { return gDeveloperMenu; }

void GetCoins::Awake() {
    if (!gDeveloperMenu) gameObject().SetActive(false);
}

void GetCoins::GetCo() {
    if (!gDeveloperMenu) return;
    core::keys::SetCoins(HowMuch);
    eng::Links::Call(gameObject().world(), "NavigationS", "CoinsUpdate");
}

void GetCoins::OpenAdsCases() {
    if (!gDeveloperMenu) return;
    eng::World& world = gameObject().world();
    eng::Links::Call(world, "RewardTimeCheck", "ResetTime");
    eng::Links::Call(world, "RewarDailyCheck", "ResetAll");
}

void GetCoins::OnOffAds(int n) {
    if (!gDeveloperMenu) return;
    core::Prefs().SetInt(core::keys::kAdsOn.Of(), n == 1 ? 0 : 1);
}

void GetCoins::OpenAll() {
    if (!gDeveloperMenu) return;
    core::SaveStore& prefs = core::Prefs();
    eng::World& world = gameObject().world();
    for (int i = 0; i < kIndices; ++i) {
        prefs.SetInt(core::keys::kCarGr.Of(i), 1);
        prefs.SetInt(core::keys::kLevel.Of(i), 1);
        prefs.SetInt(core::keys::kCarLvl.Of(i), 300);
        for (int j = 0; j < kItems; ++j) {
            prefs.SetInt(core::keys::kTopDecal.Of(i, j), 1);
            prefs.SetInt(core::keys::kSideDecal.Of(i, j), 1);
            prefs.SetInt(core::keys::kRimsLock.Of(i, j), 1);
        }
        eng::Links::Call(world, "DecalBase", "UpdateBase");
    }
}

void GetCoins::DeletAllData() {
    if (!gDeveloperMenu) return;
    eng::Log::Warning("developer menu: every key of the save store erased");
    core::Prefs().DeleteAll();
}

void GetCoins::OpenClassCars() {
    if (!gDeveloperMenu) return;
    if (LoadingScreen* overlay = LoadingScreen::Find()) {
        overlay->Replay = false;
        overlay->ShowLoading(kClassCarsScene);
    } else {
        gameObject().world().LoadScene(kClassCarsScene);
    }
}

} // namespace game

using game::GetCoins;
CREST_COMPONENT(GetCoins) {
    t.Field("HowMuch", &GetCoins::HowMuch);
    t.Op("GetCo", &GetCoins::GetCo);
    t.Op("OpenAdsCases", &GetCoins::OpenAdsCases);
    t.Op("OnOffAds", &GetCoins::OnOffAds);
    t.Op("OpenAll", &GetCoins::OpenAll);
    t.Op("DeletAllData", &GetCoins::DeletAllData);
    t.Op("OpenClassCars", &GetCoins::OpenClassCars);
}
