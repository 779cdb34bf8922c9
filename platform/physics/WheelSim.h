#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Wheel.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace eng {

class Rigidbody;
struct BodyRecord;

// The other wheel back-end: a wheel worked out by this component alone. Each
// physics step it casts a ray down the car's up axis from its mount, pushes
// the car body up with a spring and damper from the compression, and pushes it
// along the ground with the tyre force that brings the wheel's spin and the
// ground speed together, limited by grip. It has no body of its own, so a car
// can carry both back-ends and switch between them.
//
// Inputs: springMaxForce (N at full compression; linear in between),
// damperBumpForce (N per m/s of compression speed), forwardFrictionCoefficient
// (peak grip, times the ground material's friction), motorTorque and
// brakeTorque (N*m). Readings: rpm (> 0 rolls the car forward) and the ground
// hit. Like WheelCollider, the mount is where the object stood on the car when
// it was created, and `wheelModel` (may be the object itself) is put on the
// wheel's pose after every step.
//
// Through the Wheel interface: the spring's `spring` is springMaxForce and its
// `damper` damperBumpForce; the model has no rest position of its own (the
// wheel rests where spring and load balance), so `targetPosition` is only kept.
// The forward friction is frictionShape with stiffness
// forwardFrictionCoefficient.
class WheelSim : public Component, public Wheel {
public:
    float radius = 0.5f;
    float mass = 20.0f; // only for the wheel's spin inertia
    float suspensionDistance = 0.3f;
    float springMaxForce = 35000.0f;
    float damperBumpForce = 3000.0f;
    float forwardFrictionCoefficient = 1.0f;
    // Shape of the grip over slip, peak 1; its stiffness is ignored.
    WheelFrictionCurve frictionShape{0.2f, 1.0f, 1.0f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    int groundLayers = 0xFFFF;
    ObjectRef wheelModel;

    void SetSpring(const JointSpring& spring) override;
    JointSpring GetSpring() const override { return {springMaxForce, damperBumpForce, targetPosition_}; }
    void SetForwardFriction(const WheelFrictionCurve& friction) override;
    WheelFrictionCurve GetForwardFriction() const override;
    void SetMotorTorque(float torque) override { motorTorque = torque; }
    float GetMotorTorque() const override { return motorTorque; }
    void SetBrakeTorque(float torque) override { brakeTorque = torque; }
    float GetBrakeTorque() const override { return brakeTorque; }

    float rpm() const override;
    bool isGrounded() const override { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const override;
    void GetWorldPose(Vec3& position, Quat& rotation) const override;
    // 0 hanging out fully, 1 fully compressed.
    float compression() const { return compression_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool CacheMount();
    Rigidbody* Car() const;
    void Step(float dt);
    void AfterStep();

    bool mountCached_ = false;
    Vec3 mountLocal_;
    Quat mountLocalRotation_;
    float spin_ = 0.0f;      // rad/s, > 0 forward
    float spinAngle_ = 0.0f; // radians turned, > 0 forward
    float compression_ = 0.0f;
    float centreDistance_ = 0.0f; // mount to wheel centre along -up
    bool grounded_ = false;
    float targetPosition_ = JointSpring{}.targetPosition;
    WheelHit hit_;
    int carWheels_ = 1; // sims sharing the car body, for the tyre's share of its mass
};

} // namespace eng
