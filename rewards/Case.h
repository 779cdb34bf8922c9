#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {
class CanvasGroup;
}

namespace game {

class CameraMainMenu;
class VisualUnlocker;

// The case view of the garage: entering it, opening a case (free, or paid for
// by a watched advert), showing the prize on the win panel, closing, and
// leaving, which uses up the advert try of an advert case.
class Case : public eng::Component {
public:
    eng::GameObject* CaseMenu = nullptr;           // the case view
    eng::GameObject* CaseButton = nullptr;         // the group of opening controls
    eng::GameObject* BackButton = nullptr;
    eng::GameObject* CloseCaseButton = nullptr;    // after a free case
    eng::GameObject* CloseCaseButtonAds = nullptr; // after an advert case
    eng::GameObject* WinImage = nullptr;           // the win panel
    std::vector<eng::GameObject*> AdsCaseButton;   // entry k shown while k < CaseAds
    VisualUnlocker* Unlocker = nullptr;
    CameraMainMenu* CMM = nullptr;                 // the garage camera: swings to the case and back
    eng::GameObject* CaseLid = nullptr;            // lifts off as the case opens
    eng::GameObject* CaseModel = nullptr;          // drops into place while the view opens
    // While a won item is shown on the showroom car, the view's backdrop,
    // card and case step aside and the garage's own controls fade out.
    std::vector<eng::GameObject*> Stage;
    eng::CanvasGroup* GarageUI = nullptr;
    bool isAds = false;
    bool isOpen = false;
    bool Money = false;
    int AdsCaseNum = 0;

    static constexpr float kEnterSeconds = 1.5f;

    void Start() override;
    void OnDisable() override { busy_ = false; } // a hidden view's timed steps stop

    void CaseAnimation();
    void CaseOpen();
    void CaseClose();
    void ToCarAnimation();
    void AdsOn(bool ads) { isAds = ads; }
    void AdsCaseComplite();
    void AdsCaseButtonCheck();

    // In the middle of a timed step: controls pressed now are ignored.
    bool busy() const { return busy_; }

private:
    eng::Routine Enter();
    eng::Routine Open();
    eng::Routine Close();
    eng::Routine Leave();
    eng::Routine MoveLid(bool open, float seconds);
    // The case dropping onto its place over `seconds`: what the view shows
    // while its controls wait for the entrance to end.
    eng::Routine Arrive(float seconds);
    // The prize on the car it was won for, framed by the camera's roof, side
    // or rim view; and back, to the case (toCase) or to the car.
    void PrizeOnCar();
    void PrizeOffCar(bool toCase);
    bool onCar_ = false;
    eng::Vec3 lidClosed_{};
    bool lidKnown_ = false;
    eng::Vec3 modelRest_{};
    bool modelKnown_ = false;
    bool busy_ = false;
};

} // namespace game
