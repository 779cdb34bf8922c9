#include "rewards/Case.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "garage/CameraMainMenu.h"
#include "garage/NavigationS.h"
#include "garage/VisualLock.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/VisualUnlocker.h"

namespace game {

namespace {
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void RedrawCoins() {
    if (NavigationS* nav = NavigationS::Find()) nav->CoinsUpdate();
}
} // namespace

void Case::Start() {
    AdsCaseNum = std::max(0, core::Prefs().GetInt(core::keys::kCaseAds.Of()));
    AdsCaseButtonCheck();
}

void Case::CaseAnimation() {
    if (busy_) return;
    StartCoroutine(Enter());
}

eng::Routine Case::Enter() {
    busy_ = true;
    Show(CaseMenu, true);
    Show(CaseButton, false);
    Show(BackButton, false);
    Show(WinImage, false);
    Show(CloseCaseButton, false);
    Show(CloseCaseButtonAds, false);
    AdsCaseButtonCheck();
    // The controls come once the entrance has played, the case settling on
    // its place meanwhile, so the view is never a still, empty card.
    co_await Arrive(kEnterSeconds);
    Show(BackButton, true);
    Show(CaseButton, true);
    busy_ = false;
}

void Case::CaseOpen() {
    if (busy_ || isOpen) return;
    StartCoroutine(Open());
}

eng::Routine Case::Open() {
    busy_ = true;
    Show(BackButton, false);
    Show(CaseButton, false);
    co_await MoveLid(true, 0.5f);
    Show(WinImage, true);
    Money = false;
    if (Unlocker) Unlocker->RandomUnlock();
    PrizeOnCar();
    co_await eng::WaitForSeconds(1.0f);
    Show(CloseCaseButton, !isAds);
    Show(CloseCaseButtonAds, isAds);
    Show(BackButton, true);
    isOpen = true;
    busy_ = false;
}

void Case::CaseClose() {
    if (busy_ || !isOpen) return;
    StartCoroutine(Close());
}

eng::Routine Case::Close() {
    busy_ = true;
    Show(BackButton, false);
    Show(CloseCaseButton, false);
    Show(CloseCaseButtonAds, false);
    Show(WinImage, false);
    PrizeOffCar(true);
    co_await MoveLid(false, 1.0f);
    Show(CaseButton, true);
    Show(BackButton, true);
    isOpen = false;
    RedrawCoins();
    busy_ = false;
}

void Case::ToCarAnimation() {
    if (busy_) return;
    StartCoroutine(Leave());
}

eng::Routine Case::Leave() {
    busy_ = true;
    if (isAds) AdsCaseComplite();
    Show(BackButton, false);
    Show(CaseButton, false);
    Show(CloseCaseButton, false);
    Show(CloseCaseButtonAds, false);
    co_await eng::WaitForSeconds(1.0f);
    RedrawCoins();
    co_await eng::WaitForSeconds(0.5f);
    Show(WinImage, false);
    PrizeOffCar(false);
    if (isOpen) co_await MoveLid(false, 0.3f);
    isOpen = false;
    if (CMM) CMM->ToCarAnimation();
    Show(CaseMenu, false);
    busy_ = false;
}

eng::Routine Case::Arrive(float seconds) {
    if (!CaseModel) {
        co_await eng::WaitForSeconds(seconds);
        co_return;
    }
    eng::Transform& model = CaseModel->transform();
    if (!modelKnown_) {
        modelRest_ = model.localPosition;
        modelKnown_ = true;
    }
    // Falls from above the card's title and bounces to rest, the last bounce
    // ending as the controls come.
    constexpr float kDrop = 90.0f;
    auto bounce = [](float k) {
        constexpr float n = 7.5625f, d = 2.75f;
        auto arc = [&](float centre, float floor) {
            const float u = k - centre / d;
            return n * u * u + floor;
        };
        if (k < 1.0f / d) return n * k * k;
        if (k < 2.0f / d) return arc(1.5f, 0.75f);
        if (k < 2.5f / d) return arc(2.25f, 0.9375f);
        return arc(2.625f, 0.984375f);
    };
    eng::World& world = gameObject().world();
    for (float t = 0.0f; t < seconds; t += std::max(world.time().deltaTime, 0.001f)) {
        const float lift = kDrop * (1.0f - bounce(std::min(1.0f, t / seconds)));
        model.localPosition = {modelRest_.x, modelRest_.y + lift, modelRest_.z};
        co_await eng::NextFrame{};
    }
    model.localPosition = modelRest_;
}

eng::Routine Case::MoveLid(bool open, float seconds) {
    if (!CaseLid) {
        co_await eng::WaitForSeconds(seconds);
        co_return;
    }
    eng::Transform& lid = CaseLid->transform();
    if (!lidKnown_) {
        lidClosed_ = lid.localPosition;
        lidKnown_ = true;
    }
    // Lifted off the box and aside, easing out.
    const eng::Vec3 raised{lidClosed_.x + 24.0f, lidClosed_.y + 64.0f, lidClosed_.z};
    eng::World& world = gameObject().world();
    for (float t = 0.0f; t < seconds; t += std::max(world.time().unscaledDeltaTime, 0.001f)) {
        float k = t / seconds;
        k = 1.0f - (1.0f - k) * (1.0f - k);
        const float f = open ? k : 1.0f - k;
        lid.localPosition = {lidClosed_.x + (raised.x - lidClosed_.x) * f, lidClosed_.y + (raised.y - lidClosed_.y) * f,
                             lidClosed_.z};
        co_await eng::NextFrame{};
    }
    lid.localPosition = open ? raised : lidClosed_;
}

void Case::PrizeOnCar() {
    NavigationS* nav = NavigationS::Find();
    if (!Unlocker || Unlocker->lastItem < 0 || !nav) return; // coins are shown on the card
    const VisualUnlocker::Kind kind = Unlocker->lastKind;
    if (!nav->ShowWonItem(Unlocker->CarID,
                          kind == VisualUnlocker::Rim   ? visualType::Rims
                          : kind == VisualUnlocker::Top ? visualType::VinilTop
                                                        : visualType::VinilSide,
                          Unlocker->lastItem))
        return;
    onCar_ = true;
    for (eng::GameObject* o : Stage) Show(o, false);
    if (GarageUI) {
        GarageUI->alpha = 0.0f;
        GarageUI->interactable = false;
        GarageUI->blocksRaycasts = false;
    }
    if (!CMM) return;
    CMM->Case = false; // a preset's own approach, not the case view's
    if (kind == VisualUnlocker::Top)
        CMM->TopAngleCamera();
    else if (kind == VisualUnlocker::Side)
        CMM->SideAngleCamera();
    else
        CMM->RimAngle(true);
}

void Case::PrizeOffCar(bool toCase) {
    if (!onCar_) return;
    onCar_ = false;
    for (eng::GameObject* o : Stage) Show(o, true);
    if (GarageUI) {
        GarageUI->alpha = 1.0f;
        GarageUI->interactable = true;
        GarageUI->blocksRaycasts = true;
    }
    // The item is only unlocked: the car shows what it really has fitted.
    if (NavigationS* nav = NavigationS::Find()) nav->ShowFitted();
    if (!CMM) return;
    CMM->RimAngle(false);
    if (toCase) CMM->CaseAngleCamera();
}

void Case::AdsCaseComplite() {
    isAds = false;
    core::SaveStore& prefs = core::Prefs();
    // A try is used only if there was one: the count never goes below 0.
    const int left = std::max(0, prefs.GetInt(core::keys::kCaseAds.Of()) - 1);
    prefs.SetInt(core::keys::kCaseAds.Of(), left);
    AdsCaseNum = left;
    prefs.Flush();
    AdsCaseButtonCheck();
}

void Case::AdsCaseButtonCheck() {
    const int tries = std::max(0, core::Prefs().GetInt(core::keys::kCaseAds.Of()));
    AdsCaseNum = tries;
    // One control per try left; with none left no control is offered.
    for (int k = 0; k < int(AdsCaseButton.size()) && k < 4; ++k) Show(AdsCaseButton[size_t(k)], k < tries);
}

} // namespace game

using game::Case;
CREST_COMPONENT(Case) {
    t.Field("CaseMenu", &Case::CaseMenu);
    t.Field("CaseButton", &Case::CaseButton);
    t.Field("BackButton", &Case::BackButton);
    t.Field("CloseCaseButton", &Case::CloseCaseButton);
    t.Field("CloseCaseButtonAds", &Case::CloseCaseButtonAds);
    t.Field("WinImage", &Case::WinImage);
    t.Field("AdsCaseButton", &Case::AdsCaseButton);
    t.Field("Unlocker", &Case::Unlocker);
    t.Field("CMM", &Case::CMM);
    t.Field("CaseLid", &Case::CaseLid);
    t.Field("CaseModel", &Case::CaseModel);
    t.Field("Stage", &Case::Stage);
    t.Field("GarageUI", &Case::GarageUI);
    t.Op("CaseAnimation", &Case::CaseAnimation);
    t.Op("CaseOpen", &Case::CaseOpen);
    t.Op("CaseClose", &Case::CaseClose);
    t.Op("ToCarAnimation", &Case::ToCarAnimation);
    t.Op("AdsOn", &Case::AdsOn);
    t.Op("AdsCaseComplite", &Case::AdsCaseComplite);
    t.Op("AdsCaseButtonCheck", &Case::AdsCaseButtonCheck);
}
