#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace eng {

// What a car controller needs of a driven, sprung wheel, whichever back-end
// works it out (WheelCollider on a wheel joint, or WheelSim). The controller
// sets the suspension, the tyre's forward grip and the two torques, and reads
// the spin, the ground contact and the pose; it never needs to know which
// back-end it holds. Each back-end says in its own comment how it reads the
// values (a joint's spring is newtons per metre, the simulation's is the force
// at full compression).
class Wheel {
public:
    // Suspension: spring, damper and rest position (fraction of the travel).
    virtual void SetSpring(const JointSpring& spring) = 0;
    virtual JointSpring GetSpring() const = 0;
    // Forward grip over slip; `stiffness` scales the whole curve.
    virtual void SetForwardFriction(const WheelFrictionCurve& friction) = 0;
    virtual WheelFrictionCurve GetForwardFriction() const = 0;
    // N*m; a positive motor torque drives the car forward.
    virtual void SetMotorTorque(float torque) = 0;
    virtual float GetMotorTorque() const = 0;
    virtual void SetBrakeTorque(float torque) = 0;
    virtual float GetBrakeTorque() const = 0;

    // Spin relative to the car; > 0 rolls the car forward.
    virtual float rpm() const = 0;
    virtual bool isGrounded() const = 0;
    // False (and the hit untouched) when the wheel touches nothing.
    virtual bool GetGroundHit(WheelHit& hit) const = 0;
    // Where the visible wheel belongs: its centre and its rotation turned by the spin.
    virtual void GetWorldPose(Vec3& position, Quat& rotation) const = 0;

protected:
    ~Wheel() = default; // owned as components, never deleted through this interface
};

} // namespace eng
