#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace eng {
class Rigidbody;
class Wheel;
class WheelCollider;
class WheelSim;
} // namespace eng

namespace game {

class CarAudioILH;
class CarUpgrades;

// The player car's controller. At race start it turns the car's upgrade levels
// into suspension, grip, torque and top speed. Every physics step it reads the
// driver (keyboard and on-screen controls), turns the throttle into wheel
// torque (and holds the car once the race is over), caps the speed, keeps the
// car in the drawing plane and tilts it in the air. All of that is per step,
// not per frame, so the car drives the same at any frame rate.
// Others only write its fields: the pedals `Gass` and `Tilt`, the countdown
// `StartCount`, the crash detector `Dead`.
class m2DCarControll : public eng::Component {
public:
    bool TouchControl = false;
    bool wc_on = false;
    bool Dead = false;
    bool LoongLevel = false;
    eng::ObjectRef ELL; // the long-level run controller's object, if any
    int CarID = 0;
    eng::ObjectRef COM; // marker whose local position is the centre of mass
    std::vector<eng::WheelCollider*> WheelColliders; // [0] and [1], both driven
    std::vector<eng::WheelSim*> wc_colliders;       // [0] and [1], both driven
    std::vector<eng::ObjectRef> WheelMesh;          // follow WheelColliders
    CarUpgrades* CU = nullptr;
    float Mass = 0.0f; // derived at race start; not applied to the body
    float Spring = 35000.0f;
    float Damper = 500.0f;
    float TargetPosition = 0.25f;
    float Stiffnes = 0.6f;
    float MaxTorque = 2000.0f;
    float BrakePower = 0.0f;
    float TiltPower = 50.0f;
    float ExtremumSlip = 0.4f;
    float ExtremumValue = 1.0f;
    float AsymptoteSlip = 0.8f;
    float AsymptoteValue = 0.5f;
    float Gass = 0.0f;
    float Tilt = 0.0f;
    bool StartCount = false;
    float TopSpeed = 0.0f;
    float MaxRPM = 1000.0f;
    float speed = 0.0f;
    float TORGGG = 0.0f;
    float mud_drag = 1.2f;
    eng::Rigidbody* rb = nullptr;
    eng::ObjectRef EG; // the object "EndOfGame"
    // What the on-screen controls hold (TouchButton writes them). Without
    // TouchControl they drive the car whenever the keyboard is idle, so on a
    // desktop both the keys and the buttons work.
    float ButtonGass = 0.0f;
    float ButtonTilt = 0.0f;
    // The pedal receiver's object (TouchButton registers itself): while its
    // tank is empty no input source gives throttle.
    eng::ObjectRef Pedals;
    CarAudioILH* CA = nullptr; // the engine sound, told the pedal state every step

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Whether the race is over for the car (the finish flags, read through
    // RaceFinishFlags / LongLevelFinishFlags).
    bool RaceIsOver() const;
    // The wheels of the back-end in use ([0] is the one whose rpm limits the
    // torque); empty before Start.
    const std::vector<eng::Wheel*>& Wheels() const { return wheels_; }
    bool AnyWheelOnGround() const;
    // The tank is empty: the pedals are cut for every input source.
    bool PedalsEmpty() const;

private:
    void ReadDriver();
    void TuneFromUpgrades();
    float WheelRpm0() const;
    void SetWheelTorques(float motor, float brake);

    std::vector<eng::Wheel*> wheels_;
};

} // namespace game
