#include "platform/HouseAdverts.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/HouseAd.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace eng {

namespace {
float gAdSeconds = HouseAdverts::kDefaultSeconds;
}

void HouseAdverts::SetAdSeconds(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) gAdSeconds = seconds;
}
float HouseAdverts::AdSeconds() { return gAdSeconds; }

void HouseAdverts::Initialize(std::string_view gameId, bool testMode) {
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    initialized_ = true;
    Log::Info("adverts: house adverts for game " + gameId_ + (testMode ? " (test mode)" : ""));
}

bool HouseAdverts::showing() const { return bool(showing_); }

bool HouseAdverts::IsReady(std::string_view) const {
    if (!initialized_ || showing() || !World::HasCurrent()) return false;
    return World::Current().loader().TemplateExists(kAdTemplate);
}

void HouseAdverts::Show(std::string_view placement, Done done) {
    if (!IsReady(placement)) {
        Log::Warning("adverts: placement " + std::string(placement) + " is not ready");
        if (done) done(ShowResult::Failed);
        return;
    }
    GameObject* screen = World::Current().Instantiate(kAdTemplate, {}, {});
    HouseAd* ad = screen ? screen->GetComponent<HouseAd>() : nullptr;
    if (!ad) {
        Log::Error("adverts: the template " + std::string(kAdTemplate) + " has no HouseAd");
        if (screen) World::Current().Destroy(*screen);
        if (done) done(ShowResult::Failed);
        return;
    }
    showing_ = screen;
    ad->Begin(gAdSeconds, std::move(done));
}

void HouseAdverts::ShowBanner(std::string_view placement) {
    if (banner_ || !initialized_ || !World::HasCurrent()) return;
    GameObject* banner = World::Current().Instantiate(kBannerTemplate, {}, {});
    if (!banner) {
        Log::Warning("adverts: no banner for placement " + std::string(placement));
        return;
    }
    banner_ = banner;
}

void HouseAdverts::HideBanner() {
    if (GameObject* b = banner_.get()) {
        b->SetActive(false);
        World::Current().Destroy(*b);
    }
    banner_ = nullptr;
}

} // namespace eng
