#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
class Text;
class TimedRewards;
class UIImage;
} // namespace eng

namespace game {

class Case;

// The free case: while its countdown runs the case view shows the time left;
// when it has run out the free-opening control is offered and the garage's
// case button carries a badge; taking the case restarts the countdown.
class RewardTimeCheck : public eng::Component {
public:
    eng::GameObject* Button = nullptr;       // the free-opening control
    eng::GameObject* ButtonClosed = nullptr; // the locked control with the countdown
    eng::GameObject* FreeCaseMark = nullptr; // badge on the garage's case button
    eng::Button* CaseButtonMM = nullptr;     // the garage's case button
    eng::UIImage* CaseButtonColorMM = nullptr;
    eng::Text* TimeText = nullptr;
    Case* CaseScript = nullptr;
    eng::TimedRewards* timedRewards = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void GetFreeCase();
    void ResetTime();
    void OnInitialize(bool error, const std::string& message);
    void OnCanClaim();
    void UpdateTextInfo();
    void DisableCase();

    bool ticking() const { return ticking_; }

private:
    bool ticking_ = false;
    int initToken_ = 0, claimToken_ = 0;
    eng::TimedRewards* subscribed_ = nullptr;
};

} // namespace game
