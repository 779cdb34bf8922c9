#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class SoundSource;
class Toggle;
} // namespace eng

namespace game {

// The garage's interface sounds (refused purchase, purchases, paint) and the
// sound-effects switch (`SFX` 1 = off), which it follows while the scene runs.
class UIAudio : public eng::Component {
public:
    std::string Click = "Click";
    std::string SprayPaint = "SprayPaint";
    std::string SprayShake = "SprayShake";
    std::string BuyCar = "BuyCar";
    std::string BuyUpgrade = "BuyUpgrade";
    eng::SoundSource* source = nullptr; // made at start
    eng::Toggle* SFXSwitch = nullptr;   // optional
    bool sfx = true;

    void Start() override;
    void Update() override;

    void ClickPlay() { Play(Click); }
    void PaintPlay() { Play(SprayPaint); }
    void PaintShakePlay() { Play(SprayShake); }
    void BuyCarPlay() { Play(BuyCar); }
    void UpgradePlay() { Play(BuyUpgrade); }
    void SFXon();
    // How many sounds were started; for tests.
    int played() const { return played_; }

private:
    void Play(const std::string& clip);
    int played_ = 0;
};

} // namespace game
