#include "tutorial/TutorialCar.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelSim.h"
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
    for (auto* w : wc_colliders)
        if (w) w->SetEnabled(true);
    TuneFromUpgrades();
}

void TutorialCar::TuneFromUpgrades() {
    CU = CarUpgrades::Instance();
    if (!CU) eng::Log::Error("tutorial car: no upgrade table in the scene; the model's own values stay");
    if (const Upgrades* r = CU ? CU->Record(CarID, false) : nullptr) {
        using core::keys::UpgradeKind;
        const int engine = core::keys::UpgradeLevel(CarID, UpgradeKind::Engine);
        const int suspension = core::keys::UpgradeLevel(CarID, UpgradeKind::Suspention);
        const int wheels = core::keys::UpgradeLevel(CarID, UpgradeKind::Wheels);
        const int accel = core::keys::UpgradeLevel(CarID, UpgradeKind::Accel);
        TopSpeed = Upgrades::Tuned(r->TopSpeedMIN, r->TopSpeedMAX, engine);
        Spring = Upgrades::Tuned(r->SpringMIN, r->SpringMAX, suspension);
        Damper = Upgrades::Tuned(r->DamperMIN, r->DamperMAX, suspension);
        Stiffnes = Upgrades::Tuned(r->StiffnessMIN, r->StiffnessMAX, wheels);
        Mass = Upgrades::Tuned(r->MassMIN, r->MassMAX, wheels);
        MaxTorque = Upgrades::Tuned(r->TorqueMIN, r->TorqueMAX, accel);
    }
    // Without a table the wheels still get the model's own values, so the car drives.
    for (auto* w : wc_colliders) {
        if (!w) continue;
        w->springMaxForce = Spring;
        w->damperBumpForce = Damper;
        w->forwardFrictionCoefficient = Stiffnes;
    }
}

bool TutorialCar::AnyWheelOnGround() const {
    for (auto* w : wc_colliders)
        if (w && w->hasHit()) return true;
    return false;
}

void TutorialCar::Update() {
    if (!StartCount) {
        const float rpm = !wc_colliders.empty() && wc_colliders[0] ? wc_colliders[0]->rpm() : 0.0f;
        const float motor = (-MaxRPM < rpm && rpm < MaxRPM) ? Gass * MaxTorque : 0.0f;
        for (auto* w : wc_colliders) {
            if (!w) continue;
            w->brakeTorque = BrakePower;
            w->motorTorque = motor;
        }
    }
    if (!rb) return;
    const eng::Vec3 v = rb->velocity();
    speed = v.Length() * kKmhPerMs;
    if (speed > TopSpeed) rb->SetVelocity(v.Normalized() * (TopSpeed / kKmhPerMs));
}

void TutorialCar::FixedUpdate() {
    if (!rb) return;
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
