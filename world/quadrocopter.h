#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/math/Vec.h"

namespace eng {
class SoundSource;
}

namespace game {

// A small quadrocopter hovering over the road: it drifts to random points
// around where it started with a gentle tilt and hums while it flies; when the
// car hits it, it breaks with a sound and an effect and is gone a second later.
// A prop only: it changes nothing in the race.
class quadrocopter : public eng::Component {
public:
    std::string CopterSound = "EngineHigh";
    std::string CopterBrakeSound = "HitBig";
    eng::SoundSource* source = nullptr;
    eng::GameObject* MainObject = nullptr;
    eng::GameObject* Copter = nullptr;
    eng::GameObject* CopterBrakeEffect = nullptr;
    eng::GameObject* CopterDeadAnim = nullptr;
    float MoveDistance = 0.6f;
    float RotateAngle = 8.0f;
    float speed = 1.0f;
    eng::Vec3 StartPositon;
    eng::Vec3 NewPosition;
    float NewX = 0.0f, NewY = 0.0f, NewZ = 0.0f;
    float NewRx = 0.0f, NewRz = 0.0f;
    float NewRX = 0.0f, NewRZ = 0.0f;
    bool sfxOn = false;
    float dist = 0.0f;
    bool SoundPlaing = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void CopterBroken();
    bool broken() const { return broken_; }

private:
    void NewTarget();
    bool broken_ = false;
    float removeIn_ = -1.0f;
};

} // namespace game
