#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace eng {
class Rigidbody;
class Wheel;
class WheelSim;
} // namespace eng

namespace game {

class CarUpgrades;

// The tutorial's own small car controller: the race car's tuning rule on the
// wheel-simulation back-end, without the race machinery (no clock, ghosts or
// results). The on-screen controls write `Gass` and `Tilt`; the finish writes
// `BrakePower`.
class TutorialCar : public eng::Component {
public:
    int CarID = 0;
    eng::ObjectRef COM;                     // marker whose local position is the centre of mass
    std::vector<eng::WheelSim*> wc_colliders; // [0] and [1], both driven
    CarUpgrades* CU = nullptr;
    float Mass = 0.0f; // derived from the table; not applied to the body
    float Spring = 35000.0f;
    float Damper = 500.0f;
    float TargetPosition = 0.25f; // not read
    float Stiffnes = 0.6f;
    float MaxTorque = 2000.0f;
    float TopSpeed = 0.0f;
    float Tilt = 0.0f;
    float TiltPower = 100.0f;
    float MaxRPM = 1000.0f;
    eng::Rigidbody* rb = nullptr;
    bool StartCount = false;
    float speed = 0.0f;
    float Gass = 0.0f;
    float BrakePower = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    bool AnyWheelOnGround() const;

    const std::vector<eng::Wheel*>& Wheels() const { return wheels_; }

private:
    void TuneFromUpgrades();

    std::vector<eng::Wheel*> wheels_;
};

} // namespace game
