#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/Wheel.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

class b2Body;
class b2Contact;
class b2WheelJoint;

namespace eng {

// A driven, sprung wheel of the nearest Rigidbody up the tree. The wheel is a
// disc body of its own on a Box2D wheel joint: the joint's axis is the car's
// up, its spring and damper are `suspensionSpring`, its travel
// `suspensionDistance`. `motorTorque` turns the wheel against the car every
// step; `brakeTorque` is the joint motor holding the wheel at the car's spin
// with that much torque. The tyre's grip follows `forwardFriction` by slip:
// every contact's friction is set, before Box2D solves it, to the curve at the
// current slip, times its stiffness, times the ground material's friction.
//
// The suspension hangs from where the object stood on the car when it was
// created; after that the object itself may be moved (the car puts its wheel
// visuals on the pose), the wheel does not notice. Values changed at run time
// take effect at the next physics step. rpm > 0 rolls the car forward (along
// the car's side-view x).
class WheelCollider : public Collider, public Wheel {
public:
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    float wheelDampingRate = 0.25f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    // Kept for completeness: there is no sideways direction in the plane.
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f; // N*m, > 0 drives forward
    float brakeTorque = 0.0f; // N*m

    WheelCollider();

    // The Wheel interface: the fields above, by their common names.
    void SetSpring(const JointSpring& spring) override { suspensionSpring = spring; }
    JointSpring GetSpring() const override { return suspensionSpring; }
    void SetForwardFriction(const WheelFrictionCurve& friction) override { forwardFriction = friction; }
    WheelFrictionCurve GetForwardFriction() const override { return forwardFriction; }
    void SetMotorTorque(float torque) override { motorTorque = torque; }
    float GetMotorTorque() const override { return motorTorque; }
    void SetBrakeTorque(float torque) override { brakeTorque = torque; }
    float GetBrakeTorque() const override { return brakeTorque; }

    float rpm() const override;
    bool isGrounded() const override;
    // False (and the hit untouched) when the wheel touches nothing.
    bool GetGroundHit(WheelHit& hit) const override;
    // The wheel's visual pose: centre and the object's rotation turned by the
    // wheel's spin.
    void GetWorldPose(Vec3& position, Quat& rotation) const override;

    b2Body* wheelBody() const { return wheel_; }
    Rigidbody* carRigidbody() const { return car_; }

    void Awake() override;

protected:
    void CreateShapes(ShapeBuilder&) const override {}

private:
    friend class PhysicsWorld;
    bool CacheMount();
    void Build(PhysicsWorld& physics, Rigidbody& car, BodyRecord& record);
    void BuildJoint();
    void Teardown(PhysicsWorld& physics);
    void PreStep();
    float ContactFriction(b2Contact& contact, const Collider& ground);
    // Where the wheel's centre rests on its spring, in the world.
    Vec3 RestPointWorld() const;

    Rigidbody* car_ = nullptr;
    b2Body* wheel_ = nullptr;
    b2WheelJoint* joint_ = nullptr;
    BodyRecord* wheelRecord_ = nullptr;
    bool mountCached_ = false;
    Vec3 mountLocal_;
    Quat mountLocalRotation_;
    Vec2 upLocal_{0.0f, 1.0f};      // the car's up in body space
    Vec2 forwardLocal_{1.0f, 0.0f}; // the car's side-view x in body space
    float handedness_ = 1.0f;       // -1 for a mirrored car
    float worldRadius_ = 0.5f;
    JointSpring appliedSpring_;
    float appliedDistance_ = 0.0f;
    float lastSlip_ = 0.0f;
};

} // namespace eng
