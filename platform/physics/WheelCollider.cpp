#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelMount.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneFrame.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
namespace {
// Below this ground speed the slip ratio is taken against it instead, so a
// standing wheel does not read an endless slip from a twitch.
constexpr float kMinSlipSpeed = 1.0f;
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * Mathf::Pi);
} // namespace

WheelCollider::WheelCollider() { isWheel_ = true; }

void WheelCollider::Awake() { CacheMount(); }

bool WheelCollider::CacheMount() {
    if (!CaptureWheelMount(gameObject(), mountLocal_, mountLocalRotation_)) return false;
    mountCached_ = true;
    return true;
}

Vec3 WheelCollider::RestPointWorld() const {
    const Rigidbody* rb = car_ ? car_ : gameObject().GetComponentInParent<Rigidbody>();
    if (!rb || !mountCached_) return transform().position();
    const Transform& rt = rb->transform();
    Vec3 mount = rt.TransformPoint(mountLocal_);
    Vec2 up = PlaneFrame::Of(rt).ey;
    float drop = std::max(suspensionDistance, 0.0f) * (1.0f - Mathf::Clamp01(suspensionSpring.targetPosition));
    return {mount.x - up.x * drop, mount.y - up.y * drop, mount.z};
}

void WheelCollider::Build(PhysicsWorld& physics, Rigidbody& car, BodyRecord& record) {
    b2Body* carBody = car.body();
    if (!carBody) return;
    worldRadius_ = PlaneFrame::Of(transform()).ScaleRadius(radius);
    if (!(worldRadius_ > b2_linearSlop)) {
        Log::Error("physics: wheel '" + gameObject().name + "' has no usable radius");
        return;
    }
    const Transform& ct = car.transform();
    PlaneFrame cf = PlaneFrame::Of(ct);
    handedness_ = cf.mirrored() ? -1.0f : 1.0f;
    upLocal_ = {carBody->GetLocalVector({cf.ey.x, cf.ey.y}).x, carBody->GetLocalVector({cf.ey.x, cf.ey.y}).y};
    forwardLocal_ = {carBody->GetLocalVector({cf.ex.x, cf.ex.y}).x, carBody->GetLocalVector({cf.ex.x, cf.ex.y}).y};
    car_ = &car;

    Vec3 rest = RestPointWorld();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {rest.x, rest.y};
    def.angle = carBody->GetAngle();
    def.linearVelocity = carBody->GetLinearVelocityFromWorldPoint(def.position);
    def.angularVelocity = carBody->GetAngularVelocity();
    def.angularDamping = std::max(wheelDampingRate, 0.0f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    wheel_ = physics.world_.CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = worldRadius_;
    b2FixtureDef fd;
    fd.shape = &circle;
    float m = mass > 0.01f ? mass : 0.01f;
    fd.density = m / (Mathf::Pi * worldRadius_ * worldRadius_);
    fd.friction = material.dynamicFriction;
    fd.restitution = material.bounciness;
    fd.filter = physics.FilterFor(layer());
    fd.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Collider*>(this));
    fixtures_.push_back(wheel_->CreateFixture(&fd));

    record.body = wheel_;
    record.base = (car.record_->base * mountLocalRotation_).Normalized();
    wheelRecord_ = &record;
    BuildJoint();
}

void WheelCollider::BuildJoint() {
    b2Body* carBody = car_ ? car_->body() : nullptr;
    if (!wheel_ || !carBody) return;
    b2World* world = wheel_->GetWorld();
    if (joint_) world->DestroyJoint(joint_);
    float sd = std::max(suspensionDistance, 0.0f);
    float tp = Mathf::Clamp01(suspensionSpring.targetPosition);
    Vec3 mount = car_->transform().TransformPoint(mountLocal_);
    b2Vec2 mountBody = carBody->GetLocalPoint({mount.x, mount.y});
    b2Vec2 up{upLocal_.x, upLocal_.y};

    b2WheelJointDef jd;
    jd.bodyA = carBody;
    jd.bodyB = wheel_;
    jd.collideConnected = false;
    jd.localAnchorA = mountBody - sd * (1.0f - tp) * up; // the rest point
    jd.localAnchorB.SetZero();
    jd.localAxisA = up;
    jd.enableLimit = true;
    jd.lowerTranslation = -sd * tp;         // hanging fully out
    jd.upperTranslation = sd * (1.0f - tp); // pushed up to the mount
    jd.stiffness = std::max(suspensionSpring.spring, 0.0f);
    jd.damping = std::max(suspensionSpring.damper, 0.0f);
    jd.enableMotor = brakeTorque > 0.0f;
    jd.maxMotorTorque = std::max(brakeTorque, 0.0f);
    jd.motorSpeed = 0.0f;
    joint_ = static_cast<b2WheelJoint*>(world->CreateJoint(&jd));
    appliedSpring_ = suspensionSpring;
    appliedDistance_ = suspensionDistance;
}

void WheelCollider::Teardown(PhysicsWorld&) {
    // The wheel's body goes with its record, and the joint with the body.
    joint_ = nullptr;
    wheel_ = nullptr;
    wheelRecord_ = nullptr;
    car_ = nullptr;
    lastSlip_ = 0.0f;
}

void WheelCollider::PreStep() {
    if (!wheel_ || !car_ || !car_->body()) return;
    if (!joint_ || suspensionSpring.targetPosition != appliedSpring_.targetPosition ||
        suspensionDistance != appliedDistance_) {
        BuildJoint();
    } else if (!(suspensionSpring == appliedSpring_)) {
        joint_->SetStiffness(std::max(suspensionSpring.spring, 0.0f));
        joint_->SetDamping(std::max(suspensionSpring.damper, 0.0f));
        appliedSpring_ = suspensionSpring;
    }
    if (!joint_) return;
    // Braking: the joint motor holds the wheel's spin to the car's, with at
    // most the brake torque.
    if (brakeTorque > 0.0f) {
        joint_->EnableMotor(true);
        joint_->SetMotorSpeed(0.0f);
        joint_->SetMaxMotorTorque(brakeTorque);
    } else {
        joint_->EnableMotor(false);
    }
    if (motorTorque != 0.0f) {
        // Clockwise rolls a car that faces +x forward; the car takes the reaction.
        float t = -handedness_ * motorTorque;
        wheel_->ApplyTorque(t, true);
        car_->body()->ApplyTorque(-t, true);
    }
}

float WheelCollider::ContactFriction(b2Contact& contact, const Collider& ground) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    bool wheelIsA = contact.GetFixtureA()->GetBody() == wheel_;
    b2Vec2 n = wheelIsA ? -wm.normal : wm.normal; // ground toward wheel
    b2Vec2 p = contact.GetManifold()->pointCount > 0 ? wm.points[0] : wheel_->GetPosition() - worldRadius_ * n;
    b2Body* g = (wheelIsA ? contact.GetFixtureB() : contact.GetFixtureA())->GetBody();
    b2Vec2 fwd = car_ && car_->body() ? car_->body()->GetWorldVector({forwardLocal_.x, forwardLocal_.y}) : b2Vec2(1, 0);
    b2Vec2 t(n.y, -n.x);
    if (b2Dot(t, fwd) < 0.0f) t = -t;
    b2Vec2 vg = g->GetLinearVelocityFromWorldPoint(p);
    float surface = b2Dot(wheel_->GetLinearVelocityFromWorldPoint(p) - vg, t);
    float roll = b2Dot(wheel_->GetLinearVelocity() - vg, t);
    // > 0 when the tyre spins faster than the ground passes, < 0 when it drags.
    float slip = -surface / std::max(std::fabs(roll), kMinSlipSpeed);
    lastSlip_ = slip;
    return forwardFriction.GripLimit(slip) * ground.material.dynamicFriction;
}

float WheelCollider::rpm() const {
    if (!wheel_ || !car_ || !car_->body()) return 0.0f;
    float rel = wheel_->GetAngularVelocity() - car_->body()->GetAngularVelocity();
    return -handedness_ * rel * kRadPerSecToRpm;
}

bool WheelCollider::isGrounded() const {
    if (!wheel_) return false;
    for (b2ContactEdge* e = wheel_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        return true;
    }
    return false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!wheel_) return false;
    for (b2ContactEdge* e = wheel_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        bool wheelIsA = c->GetFixtureA()->GetBody() == wheel_;
        b2Fixture* other = wheelIsA ? c->GetFixtureB() : c->GetFixtureA();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Vec2 n = wheelIsA ? -wm.normal : wm.normal;
        b2Vec2 p = c->GetManifold()->pointCount > 0 ? wm.points[0] : wheel_->GetPosition() - worldRadius_ * n;
        b2Vec2 fwd = car_ && car_->body() ? car_->body()->GetWorldVector({forwardLocal_.x, forwardLocal_.y}) : b2Vec2(1, 0);
        b2Vec2 t(n.y, -n.x);
        if (b2Dot(t, fwd) < 0.0f) t = -t;
        float z = RestPointWorld().z;
        hit.point = {p.x, p.y, z};
        hit.normal = {n.x, n.y, 0.0f};
        hit.forwardDir = {t.x, t.y, 0.0f};
        hit.collider = reinterpret_cast<Collider*>(other->GetUserData().pointer);
        hit.dynamicFriction = hit.collider ? hit.collider->material.dynamicFriction : 0.0f;
        hit.forwardSlip = lastSlip_;
        hit.sidewaysSlip = 0.0f;
        hit.force = 0.0f;
        if (joint_) {
            // Box2D keeps the impulses of the last (sub)step.
            b2Vec2 f = joint_->GetReactionForce(float(PhysicsWorld::kSubsteps) / Time::fixedDeltaTime);
            b2Vec2 axis = car_->body()->GetWorldVector({upLocal_.x, upLocal_.y});
            hit.force = std::fabs(b2Dot(f, axis));
        }
        return true;
    }
    return false;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    if (wheel_ && wheelRecord_) {
        b2Vec2 p = wheel_->GetPosition();
        position = {p.x, p.y, RestPointWorld().z};
        rotation = PlaneRotation(wheel_->GetAngle(), wheelRecord_->base);
        return;
    }
    position = RestPointWorld();
    const Rigidbody* rb = gameObject().GetComponentInParent<Rigidbody>();
    rotation = rb && mountCached_ ? (rb->transform().rotation() * mountLocalRotation_).Normalized() : transform().rotation();
}

} // namespace eng

using eng::WheelCollider;
CREST_COMPONENT(WheelCollider) {
    eng::DescribeColliderFields(t);
    t.Field("radius", &WheelCollider::radius);
    t.Field("mass", &WheelCollider::mass);
    t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    t.Field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.Field("forwardFriction", &WheelCollider::forwardFriction);
    t.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.Field("motorTorque", &WheelCollider::motorTorque);
    t.Field("brakeTorque", &WheelCollider::brakeTorque);
}
