#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

// "centerOfMass": [x, y, z] or [x, y] in the object's local space.
template <>
struct FieldCodec<OptionalPoint> {
    static bool Read(const nlohmann::json& j, OptionalPoint& out, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return out = {}, true;
        if (j.is_array() && j.size() == 2) {
            Vec2 v;
            if (!FieldCodec<Vec2>::Read(j, v, ctx, err)) return false;
            out = {Vec3(v, 0.0f), true};
            return true;
        }
        Vec3 v;
        if (!FieldCodec<Vec3>::Read(j, v, ctx, err)) return false;
        out = {v, true};
        return true;
    }
};

namespace {
bool SamePoint(const OptionalPoint& a, const OptionalPoint& b) { return a.set == b.set && (!a.set || a.value == b.value); }
} // namespace

b2Body* Rigidbody::body() const { return record_ ? record_->body : nullptr; }

void Rigidbody::OnEnable() { gameObject().world().System<PhysicsWorld>().RigidbodyEnabled(*this); }

void Rigidbody::OnDisable() {
    if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->RigidbodyDisabled(*this);
}

void Rigidbody::ApplySettings(bool force) {
    b2Body* b = body();
    if (!b) return;
    if (force || isKinematic != appliedKinematic_) {
        b->SetType(isKinematic ? b2_kinematicBody : b2_dynamicBody);
        appliedKinematic_ = isKinematic;
        massDirty_ = true;
    }
    if (force || freezeRotation != appliedFreeze_) {
        b->SetFixedRotation(freezeRotation);
        appliedFreeze_ = freezeRotation;
        massDirty_ = true;
    }
    if (force || drag != appliedDrag_) {
        b->SetLinearDamping(drag > 0.0f ? drag : 0.0f);
        appliedDrag_ = drag;
    }
    if (force || angularDrag != appliedAngularDrag_) {
        b->SetAngularDamping(angularDrag > 0.0f ? angularDrag : 0.0f);
        appliedAngularDrag_ = angularDrag;
    }
    if (force || gravityScale != appliedGravity_) {
        b->SetGravityScale(gravityScale);
        appliedGravity_ = gravityScale;
    }
    if (mass != appliedMass_ || !SamePoint(centerOfMass, appliedCenter_)) massDirty_ = true;
    ApplyMass();
}

void Rigidbody::ApplyMass() {
    b2Body* b = body();
    if (!b || !massDirty_) return;
    massDirty_ = false;
    appliedMass_ = mass;
    appliedCenter_ = centerOfMass;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m0 = md.mass;
    float inertiaAtCentre = m0 > 0.0f ? md.I - m0 * b2Dot(md.center, md.center) : 0.0f;
    float m = mass > 1e-4f ? mass : 1e-4f;
    // The shapes give the distribution, `mass` the amount.
    float inertia = m0 > 0.0f ? inertiaAtCentre * (m / m0) : 0.1f * m;
    b2Vec2 centre = m0 > 0.0f ? md.center : b2Vec2(0.0f, 0.0f);
    if (centerOfMass.set) {
        Vec3 s = transform().lossyScale();
        Vec3 local = Scale(centerOfMass.value, s);
        Vec3 r = record_->base.Rotate(local);
        centre = {r.x, r.y};
    }
    md.mass = m;
    md.center = centre;
    md.I = inertia + m * b2Dot(centre, centre);
    b->SetMassData(&md);
}

Vec3 Rigidbody::velocity() const {
    if (b2Body* b = body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y, 0.0f};
    return Vec3(pendingVelocity_, 0.0f);
}

void Rigidbody::SetVelocity(Vec3 v) {
    b2Body* b = body();
    if (!b) {
        pendingVelocity_ = v.XY();
        return;
    }
    b->SetLinearVelocity({v.x, v.y});
    if (b->GetType() == b2_dynamicBody && (v.x != 0.0f || v.y != 0.0f)) b->SetAwake(true);
    if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>())
        for (WheelCollider* w : physics->wheels_)
            if (w->carRigidbody() == this && w->wheelBody())
                w->wheelBody()->SetLinearVelocity(b->GetLinearVelocityFromWorldPoint(w->wheelBody()->GetPosition()));
}

float Rigidbody::angularVelocity() const {
    if (b2Body* b = body()) return b->GetAngularVelocity();
    return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(float w) {
    b2Body* b = body();
    if (!b) {
        pendingAngular_ = w;
        return;
    }
    b->SetAngularVelocity(w);
    if (w != 0.0f) b->SetAwake(true);
}

void Rigidbody::AddForce(Vec3 f) {
    if (b2Body* b = body()) b->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p) {
    if (b2Body* b = body()) b->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}

void Rigidbody::AddTorque(float torqueZ) {
    if (b2Body* b = body()) b->ApplyTorque(torqueZ, true);
}

Vec3 Rigidbody::position() const {
    Vec3 t = transform().position();
    if (b2Body* b = body()) return {b->GetPosition().x, b->GetPosition().y, t.z};
    return t;
}

void Rigidbody::SetPosition(Vec3 p) {
    b2Body* b = body();
    if (b && (b->GetPosition().x != p.x || b->GetPosition().y != p.y)) {
        if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>())
            physics->Teleport(*record_, p.XY(), b->GetAngle());
    }
    transform().SetPosition(p);
    if (record_) {
        record_->lastPosition = transform().position().XY();
        record_->lastRotation = transform().rotation();
    }
}

float Rigidbody::angle() const {
    if (b2Body* b = body()) return b->GetAngle();
    return 0.0f;
}

bool Rigidbody::IsSleeping() const {
    b2Body* b = body();
    return b && !b->IsAwake();
}

void Rigidbody::Sleep() {
    if (b2Body* b = body()) b->SetAwake(false);
}

void Rigidbody::WakeUp() {
    if (b2Body* b = body()) b->SetAwake(true);
}

void Rigidbody::SetCenterOfMass(Vec3 localPoint) {
    centerOfMass = {localPoint, true};
    massDirty_ = true;
    ApplyMass();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass = {};
    massDirty_ = true;
    ApplyMass();
}

Vec3 Rigidbody::localCenterOfMass() const {
    if (centerOfMass.set) return centerOfMass.value;
    b2Body* b = body();
    if (!b) return {};
    b2Vec2 c = b->GetLocalCenter();
    Vec3 r = record_->base.Inverse().Rotate({c.x, c.y, 0.0f});
    Vec3 s = transform().lossyScale();
    return {s.x != 0 ? r.x / s.x : r.x, s.y != 0 ? r.y / s.y : r.y, s.z != 0 ? r.z / s.z : r.z};
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (b2Body* b = body()) return {b->GetWorldCenter().x, b->GetWorldCenter().y, transform().position().z};
    return transform().TransformPoint(localCenterOfMass());
}

} // namespace eng

using eng::Rigidbody;
CREST_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("gravityScale", &Rigidbody::gravityScale);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.Field("centerOfMass", &Rigidbody::centerOfMass);
    t.Op("WakeUp", &Rigidbody::WakeUp);
    t.Op("Sleep", &Rigidbody::Sleep);
}
