#include "tutorial/TutorialCar.h"

#include <string>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelSim.h"
#include "vehicle/CarTuning.h"
#include "vehicle/CarUpgrades.h"

namespace game {
namespace {
constexpr float kTiltScale = 25000.0f;
constexpr float kKmhPerMs = 3.6f;
} // namespace

void TutorialCar::Awake() {
    rb = gameObject().GetComponent<eng::Rigidbody>();
    if (rb && COM) rb->SetCenterOfMass(COM->transform().localPosition);
}

void TutorialCar::Start() {
    if (wc_colliders.size() < 2)
        eng::Log::Error("tutorial car '" + gameObject().name + "': needs two simulation wheels, has " +
                        std::to_string(wc_colliders.size()));
    wheels_.clear();
    for (auto* w : wc_colliders)
        if (w) {
            w->SetEnabled(true);
            wheels_.push_back(w);
        }
    TuneFromUpgrades();
}

void TutorialCar::TuneFromUpgrades() {
    CU = CarUpgrades::Instance();
    if (!CU) eng::Log::Error("tutorial car: no upgrade table in the scene; the model's own values stay");
    if (CU) {
        // The tutorial car rides on the simulated wheels but is tuned from the
        // race table's `Cars` records throughout.
        CarTuning tuning{MaxTorque, TopSpeed, Spring, Damper, Stiffnes, Mass};
        CarTuning::FromUpgrades(*CU, CarID, false, tuning);
        MaxTorque = tuning.MaxTorque;
        TopSpeed = tuning.TopSpeed;
        Spring = tuning.Spring;
        Damper = tuning.Damper;
        Stiffnes = tuning.Stiffnes;
        Mass = tuning.Mass;
    }
    // Without a table the wheels still get the model's own values, so the car drives.
    for (eng::Wheel* w : wheels_) {
        w->SetSpring({Spring, Damper, w->GetSpring().targetPosition});
        eng::WheelFrictionCurve friction = w->GetForwardFriction();
        friction.stiffness = Stiffnes;
        w->SetForwardFriction(friction);
    }
}

bool TutorialCar::AnyWheelOnGround() const {
    for (const eng::Wheel* w : wheels_)
        if (w->isGrounded()) return true;
    return false;
}

void TutorialCar::Update() {
    if (rb) speed = rb->velocity().Length() * kKmhPerMs;
}

// Torque and the speed cap act per physics step, like the race car's, so the
// tutorial drives the same at any frame rate.
void TutorialCar::FixedUpdate() {
    if (!StartCount) {
        const float rpm = wheels_.empty() ? 0.0f : wheels_[0]->rpm();
        const float motor = (-MaxRPM < rpm && rpm < MaxRPM) ? Gass * MaxTorque : 0.0f;
        for (eng::Wheel* w : wheels_) {
            w->SetBrakeTorque(BrakePower);
            w->SetMotorTorque(motor);
        }
    }
    if (!rb) return;
    const eng::Vec3 v = rb->velocity();
    speed = v.Length() * kKmhPerMs;
    if (speed > TopSpeed) rb->SetVelocity(v.Normalized() * (TopSpeed / kKmhPerMs));

    const eng::Vec3 p = rb->position();
    rb->SetPosition({p.x, p.y, 0.0f});
    if (Tilt != 0.0f && !AnyWheelOnGround())
        rb->AddTorque(Tilt * TiltPower * kTiltScale * eng::Time::fixedDeltaTime);
}

} // namespace game

using game::TutorialCar;
CREST_COMPONENT(TutorialCar) {
    t.Field("CarID", &TutorialCar::CarID);
    t.Field("COM", &TutorialCar::COM);
    t.Field("wc_colliders", &TutorialCar::wc_colliders);
    t.Field("Spring", &TutorialCar::Spring);
    t.Field("Damper", &TutorialCar::Damper);
    t.Field("TargetPosition", &TutorialCar::TargetPosition);
    t.Field("Stiffnes", &TutorialCar::Stiffnes);
    t.Field("MaxTorque", &TutorialCar::MaxTorque);
    t.Field("TopSpeed", &TutorialCar::TopSpeed);
    t.Field("Tilt", &TutorialCar::Tilt);
    t.Field("TiltPower", &TutorialCar::TiltPower);
    t.Field("MaxRPM", &TutorialCar::MaxRPM);
    t.Field("StartCount", &TutorialCar::StartCount);
    t.Field("Gass", &TutorialCar::Gass);
    t.Field("BrakePower", &TutorialCar::BrakePower);
}
