#pragma once
#include "platform/Component.h"
#include "platform/math/Vec.h"

class b2Body;

namespace eng {

struct BodyRecord;

// A point in an object's local space that may be left unset (then the
// physics works it out).
struct OptionalPoint {
    Vec3 value;
    bool set = false;
};

// Makes its object a moving body in the physics plane: dynamic (pushed by
// forces, gravity and contacts) or kinematic (moved only by its velocity). The
// colliders on the object and its children are its shapes; their total mass is
// `mass`, whatever their sizes. After every physics step the object's position
// follows the body and its rotation is Rz(angle) * (rotation when the body was
// made), so an object that stands turned to face along the track keeps that
// and only tips about the world z axis.
//
// The public fields may be changed at any time; they take effect at the next
// physics step. Moving the object's transform teleports the body.
class Rigidbody : public Component {
public:
    float mass = 1.0f;            // kg
    float drag = 0.0f;            // linear damping, 1/s
    float angularDrag = 0.05f;    // angular damping, 1/s
    float gravityScale = 1.0f;
    bool isKinematic = false;
    bool freezeRotation = false;
    float maxAngularVelocity = 0.0f; // rad/s; 0 leaves it unlimited
    OptionalPoint centerOfMass;      // local point; unset: the shapes' centroid

    Vec3 velocity() const;
    // Also carries the wheels hanging on the body along, so a speed limit holds
    // for the whole car.
    void SetVelocity(Vec3 v);
    float angularVelocity() const; // rad/s about world z, counter-clockwise
    void SetAngularVelocity(float radiansPerSecond);

    // Forces and torques act during the next physics step.
    void AddForce(Vec3 force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint);
    void AddTorque(float torqueZ); // N*m about world z
    void AddTorque(Vec3 torque) { AddTorque(torque.z); }

    Vec3 position() const;
    // Teleports the body (and its wheels) and sets the transform's z.
    void SetPosition(Vec3 p);
    float angle() const; // body angle in radians

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void SetCenterOfMass(Vec3 localPoint);
    void ResetCenterOfMass();
    // Local point of the centre of mass in use.
    Vec3 localCenterOfMass() const;
    Vec3 worldCenterOfMass() const;

    b2Body* body() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    friend class WheelSim;
    void ApplySettings(bool force);
    void ApplyMass();

    BodyRecord* record_ = nullptr;
    bool massDirty_ = true;
    // What the body was last given.
    float appliedMass_ = -1.0f, appliedDrag_ = -1.0f, appliedAngularDrag_ = -1.0f, appliedGravity_ = -1.0f;
    bool appliedKinematic_ = false, appliedFreeze_ = false;
    OptionalPoint appliedCenter_;
    // Set before the body existed.
    Vec2 pendingVelocity_;
    float pendingAngular_ = 0.0f;
};

} // namespace eng
