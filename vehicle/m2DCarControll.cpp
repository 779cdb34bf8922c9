#include "vehicle/m2DCarControll.h"

#include <string>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSim.h"
#include "vehicle/CarAudioILH.h"
#include "vehicle/CarTuning.h"
#include "vehicle/CarUpgrades.h"
#include "vehicle/DrivingAxes.h"
#include "vehicle/LongLevelFinishFlags.h"
#include "vehicle/MudDetector.h"
#include "vehicle/RaceFinishFlags.h"
#include "vehicle/TouchButton.h"

namespace game {
namespace {
constexpr float kFinishBrake = 10000.0f;
constexpr float kTiltScale = 25000.0f;
constexpr float kKmhPerMs = 3.6f;
} // namespace

void m2DCarControll::Awake() {
    rb = gameObject().GetComponent<eng::Rigidbody>();
    if (rb && COM) rb->SetCenterOfMass(COM->transform().localPosition);
    EG = gameObject().world().Find("EndOfGame");
    CA = gameObject().GetComponentInChildren<CarAudioILH>(true);
}

void m2DCarControll::Start() {
    eng::World& world = gameObject().world();
    ELL = nullptr;
    if (auto* finish = world.FindObjectOfType<LongLevelFinishFlags>())
        if (auto* c = dynamic_cast<eng::Component*>(finish)) ELL = &c->gameObject();
    LoongLevel = bool(ELL);

    if (WheelColliders.size() < 2 && !wc_on)
        eng::Log::Error("car '" + gameObject().name + "': needs two wheel colliders, has " +
                        std::to_string(WheelColliders.size()));
    if (wc_colliders.size() < 2 && wc_on)
        eng::Log::Error("car '" + gameObject().name + "': needs two simulation wheels, has " +
                        std::to_string(wc_colliders.size()));
    wheels_.clear();
    if (wc_on) {
        for (auto* w : WheelColliders)
            if (w) w->SetEnabled(false);
        for (auto* w : wc_colliders)
            if (w) {
                w->SetEnabled(true);
                wheels_.push_back(w);
            }
    } else {
        for (auto* w : WheelColliders)
            if (w) {
                w->SetEnabled(true);
                wheels_.push_back(w);
            }
    }

    for (MudDetector* mud : world.FindObjectsOfType<MudDetector>()) mud->drag = mud_drag;

    TuneFromUpgrades();
}

void m2DCarControll::TuneFromUpgrades() {
    CU = CarUpgrades::Instance();
    if (!CU) {
        eng::Log::Error("car '" + gameObject().name + "': no upgrade table; the model's own values stay");
        return;
    }
    CarTuning tuning{MaxTorque, TopSpeed, Spring, Damper, Stiffnes, Mass};
    CarTuning::FromUpgrades(*CU, CarID, wc_on, tuning);
    MaxTorque = tuning.MaxTorque;
    TopSpeed = tuning.TopSpeed;
    Spring = tuning.Spring;
    Damper = tuning.Damper;
    Stiffnes = tuning.Stiffnes;
    Mass = tuning.Mass;

    for (eng::Wheel* w : wheels_) {
        w->SetSpring({Spring, Damper, TargetPosition});
        // The simulation keeps its own curve and takes only the grip; the
        // joint wheels take the controller's whole curve.
        eng::WheelFrictionCurve friction =
            wc_on ? w->GetForwardFriction()
                  : eng::WheelFrictionCurve{ExtremumSlip, ExtremumValue, AsymptoteSlip, AsymptoteValue, Stiffnes};
        friction.stiffness = Stiffnes;
        w->SetForwardFriction(friction);
    }
}

bool m2DCarControll::RaceIsOver() const {
    // The finish objects come from the race and long-level code; the car
    // only knows them by these two small interfaces.
    if (LoongLevel) {
        eng::GameObject* o = ELL.get();
        auto* flags = o ? o->GetComponent<LongLevelFinishFlags>() : nullptr;
        return flags && flags->RunEnded();
    }
    eng::GameObject* o = EG.get();
    auto* flags = o ? o->GetComponent<RaceFinishFlags>() : nullptr;
    return flags && (flags->StopEverithingSet() || flags->PlayerNotFinishedSet());
}

float m2DCarControll::WheelRpm0() const { return wheels_.empty() ? 0.0f : wheels_[0]->rpm(); }

bool m2DCarControll::AnyWheelOnGround() const {
    for (const eng::Wheel* w : wheels_)
        if (w->isGrounded()) return true;
    return false;
}

void m2DCarControll::SetWheelTorques(float motor, float brake) {
    for (eng::Wheel* w : wheels_) {
        w->SetMotorTorque(motor);
        w->SetBrakeTorque(brake);
    }
}

bool m2DCarControll::PedalsEmpty() const {
    eng::GameObject* o = Pedals.get();
    const auto* pedals = o ? o->GetComponent<TouchButton>() : nullptr;
    return pedals && pedals->empty;
}

void m2DCarControll::ReadDriver() {
    if (!TouchControl) {
        const float keyGass = DrivingAxes::Read("Vertical");
        const float keyTilt = -DrivingAxes::Read("Horizontal");
        Gass = keyGass != 0.0f ? keyGass : ButtonGass;
        Tilt = keyTilt != 0.0f ? keyTilt : ButtonTilt;
    }
    if (PedalsEmpty()) Gass = 0.0f;
}

void m2DCarControll::Update() {
    if (rb) speed = rb->velocity().Length() * kKmhPerMs;
}

void m2DCarControll::FixedUpdate() {
    if (!StartCount) ReadDriver();
    if (RaceIsOver()) {
        BrakePower = kFinishBrake;
        Gass = 0.0f;
        Tilt = 0.0f;
    }
    // The engine sound follows the pedal the car obeys, whichever device gave it.
    if (CA) CA->EngineWork = Gass > 0.0f ? 1.0f : Gass < 0.0f ? 2.0f : 0.0f;
    if (!StartCount) {
        float rpm = WheelRpm0();
        float motor = (-MaxRPM < rpm && rpm < MaxRPM) ? Gass * MaxTorque : 0.0f;
        SetWheelTorques(motor, BrakePower);
        TORGGG = rpm;
    }
    if (!rb) return;
    eng::Vec3 v = rb->velocity();
    speed = v.Length() * kKmhPerMs;
    if (speed > TopSpeed) rb->SetVelocity(v.Normalized() * (TopSpeed / kKmhPerMs));

    eng::Vec3 p = rb->position();
    rb->SetPosition({p.x, p.y, 0.0f});
    if (!wc_on) {
        for (size_t i = 0; i < WheelMesh.size() && i < WheelColliders.size(); ++i) {
            eng::GameObject* mesh = WheelMesh[i].get();
            if (!mesh || !WheelColliders[i]) continue;
            eng::Vec3 pos;
            eng::Quat rot;
            WheelColliders[i]->GetWorldPose(pos, rot);
            mesh->transform().SetPosition(pos);
            mesh->transform().SetRotation(rot);
        }
    }
    if (Tilt != 0.0f && !AnyWheelOnGround())
        rb->AddTorque(Tilt * TiltPower * kTiltScale * eng::Time::fixedDeltaTime);
}

} // namespace game

using game::m2DCarControll;
CREST_COMPONENT(m2DCarControll) {
    t.Field("TouchControl", &m2DCarControll::TouchControl);
    t.Field("wc_on", &m2DCarControll::wc_on);
    t.Field("Dead", &m2DCarControll::Dead);
    t.Field("CarID", &m2DCarControll::CarID);
    t.Field("COM", &m2DCarControll::COM);
    t.Field("WheelColliders", &m2DCarControll::WheelColliders);
    t.Field("wc_colliders", &m2DCarControll::wc_colliders);
    t.Field("WheelMesh", &m2DCarControll::WheelMesh);
    t.Field("Spring", &m2DCarControll::Spring);
    t.Field("Damper", &m2DCarControll::Damper);
    t.Field("TargetPosition", &m2DCarControll::TargetPosition);
    t.Field("Stiffnes", &m2DCarControll::Stiffnes);
    t.Field("MaxTorque", &m2DCarControll::MaxTorque);
    t.Field("BrakePower", &m2DCarControll::BrakePower);
    t.Field("TiltPower", &m2DCarControll::TiltPower);
    t.Field("ExtremumSlip", &m2DCarControll::ExtremumSlip);
    t.Field("ExtremumValue", &m2DCarControll::ExtremumValue);
    t.Field("AsymptoteSlip", &m2DCarControll::AsymptoteSlip);
    t.Field("AsymptoteValue", &m2DCarControll::AsymptoteValue);
    t.Field("Gass", &m2DCarControll::Gass);
    t.Field("Tilt", &m2DCarControll::Tilt);
    t.Field("StartCount", &m2DCarControll::StartCount);
    t.Field("TopSpeed", &m2DCarControll::TopSpeed);
    t.Field("MaxRPM", &m2DCarControll::MaxRPM);
    t.Field("mud_drag", &m2DCarControll::mud_drag);
}
