#include "platform/physics/WheelSim.h"
#include "platform/physics/WheelMount.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneFrame.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
namespace {
constexpr float kMinSlipSpeed = 1.0f;
constexpr float kBumpStop = 10.0f;   // spring rate past full compression, times the normal one
constexpr float kSpinDrag = 0.05f;   // 1/s, a wheel turning in the air
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * Mathf::Pi);
} // namespace

void WheelSim::Awake() { CacheMount(); }

bool WheelSim::CacheMount() {
    if (!CaptureWheelMount(gameObject(), mountLocal_, mountLocalRotation_)) return false;
    mountCached_ = true;
    return true;
}

Rigidbody* WheelSim::Car() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void WheelSim::OnEnable() {
    if (!mountCached_) CacheMount();
    gameObject().world().System<PhysicsWorld>().WheelSimEnabled(*this);
}

void WheelSim::OnDisable() {
    if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->WheelSimDisabled(*this);
    grounded_ = false;
}

void WheelSim::Step(float dt) {
    Rigidbody* rb = Car();
    b2Body* car = rb ? rb->body() : nullptr;
    auto& physics = gameObject().world().System<PhysicsWorld>();
    if (!car || !mountCached_ || dt <= 0.0f) {
        grounded_ = false;
        return;
    }
    carWheels_ = 0;
    for (WheelSim* w : physics.sims_)
        if (w->Car() == rb) ++carWheels_;
    carWheels_ = std::max(carWheels_, 1);

    const Transform& ct = rb->transform();
    PlaneFrame cf = PlaneFrame::Of(ct);
    Vec3 mount3 = ct.TransformPoint(mountLocal_);
    b2Vec2 m{mount3.x, mount3.y};
    b2Vec2 up{cf.ey.x, cf.ey.y}, fwd{cf.ex.x, cf.ex.y};
    float r = PlaneFrame::Of(transform()).ScaleRadius(radius);
    float sd = std::max(suspensionDistance, 0.01f);
    float reach = sd + r;
    float inertia = 0.5f * std::max(mass, 0.01f) * r * r;
    float braking = std::max(brakeTorque, 0.0f);
    float w = spin_ + motorTorque * dt / inertia;
    auto brakeFree = [&](float spin) {
        float cut = braking * dt / inertia;
        return std::fabs(spin) <= cut ? 0.0f : spin - std::copysign(cut, spin);
    };

    b2Fixture* ground = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;
    // The tyre stands only on what its own layer collides with: a layer kept off the car (debris of
    // broken props) must not hold the car up through the wheel's ray either.
    const std::uint32_t layers = std::uint32_t(groundLayers) & physics.FilterFor(gameObject().layer).maskBits;
    grounded_ = physics.CastRay(m, m - reach * up, layers, false, rb, ground, point, normal, fraction);
    if (!grounded_) {
        spin_ = brakeFree(w) / (1.0f + dt * kSpinDrag);
        compression_ = 0.0f;
        centreDistance_ = sd;
        spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2.0f * Mathf::Pi);
        return;
    }

    float dist = fraction * reach;
    float ratio = (reach - dist) / sd;
    b2Body* g = ground->GetBody();
    b2Vec2 vm = car->GetLinearVelocityFromWorldPoint(m);
    b2Vec2 vg = g->GetLinearVelocityFromWorldPoint(point);
    float closing = b2Dot(vm - vg, -up);
    float spring = springMaxForce * std::min(ratio, 1.0f);
    if (ratio > 1.0f) spring += springMaxForce * kBumpStop * (ratio - 1.0f);
    float load = std::max(spring + damperBumpForce * closing, 0.0f);
    car->ApplyForce(load * up, m, true);

    // The tyre: the force that would bring spin and ground speed together in
    // this step, no more than the grip allows.
    b2Vec2 t(normal.y, -normal.x);
    if (b2Dot(t, fwd) < 0.0f) t = -t;
    float groundSpeed = b2Dot(vm - vg, t);
    auto* groundCollider = reinterpret_cast<Collider*>(ground->GetUserData().pointer);
    float surface = groundCollider ? groundCollider->material.dynamicFriction : 1.0f;
    float grip = std::max(forwardFrictionCoefficient, 0.0f) * surface * load;
    float share = std::max(car->GetMass() / float(carWheels_), 0.01f);
    float slip = 0.0f, force = 0.0f;
    auto tyre = [&](float spin, float mass) {
        float slipSpeed = spin * r - groundSpeed;
        slip = slipSpeed / std::max(std::fabs(groundSpeed), kMinSlipSpeed);
        float limit = grip * frictionShape.GripLimit(slip);
        return std::clamp(slipSpeed * mass / dt, -limit, limit);
    };
    // A brake strong enough holds the wheel still: the tyre then works against
    // the car alone. Otherwise the brake only slows the spin.
    bool locked = false;
    if (braking > 0.0f) {
        force = tyre(0.0f, share);
        float needed = -inertia * w / dt + force * r;
        locked = std::fabs(needed) <= braking;
    }
    if (locked) {
        w = 0.0f;
    } else {
        w = brakeFree(w);
        float effective = 1.0f / (1.0f / share + r * r / inertia);
        force = tyre(w, effective);
        w -= force * r * dt / inertia;
    }
    car->ApplyForce(force * t, point, true);
    if (g->GetType() == b2_dynamicBody) {
        g->ApplyForce(-load * up, point, true);
        g->ApplyForce(-force * t, point, true);
    }

    spin_ = w;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, 2.0f * Mathf::Pi);
    compression_ = Mathf::Clamp01(ratio);
    centreDistance_ = std::clamp(dist - r, 0.0f, sd);
    hit_.point = {point.x, point.y, mount3.z};
    hit_.normal = {normal.x, normal.y, 0.0f};
    hit_.forwardDir = {t.x, t.y, 0.0f};
    hit_.collider = groundCollider;
    hit_.dynamicFriction = surface;
    hit_.force = load;
    hit_.forwardSlip = slip;
    hit_.sidewaysSlip = 0.0f;
}

void WheelSim::AfterStep() {
    GameObject* model = wheelModel.get();
    if (!model) return;
    Vec3 p;
    Quat q;
    GetWorldPose(p, q);
    model->transform().SetPosition(p);
    model->transform().SetRotation(q);
}

void WheelSim::SetSpring(const JointSpring& spring) {
    springMaxForce = spring.spring;
    damperBumpForce = spring.damper;
    targetPosition_ = spring.targetPosition;
}

// The shape's own stiffness still multiplies the grip (scene data may set it),
// so it is left as it is and the curve's stiffness goes to the coefficient.
void WheelSim::SetForwardFriction(const WheelFrictionCurve& friction) {
    const float shapeStiffness = frictionShape.stiffness;
    frictionShape = friction;
    frictionShape.stiffness = shapeStiffness;
    forwardFrictionCoefficient = friction.stiffness;
}

WheelFrictionCurve WheelSim::GetForwardFriction() const {
    WheelFrictionCurve curve = frictionShape;
    curve.stiffness = forwardFrictionCoefficient;
    return curve;
}

float WheelSim::rpm() const { return spin_ * kRadPerSecToRpm; }

bool WheelSim::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelSim::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Rigidbody* rb = Car();
    if (!rb || !mountCached_) {
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    const Transform& ct = rb->transform();
    PlaneFrame cf = PlaneFrame::Of(ct);
    Vec3 mount = ct.TransformPoint(mountLocal_);
    float d = isActiveAndEnabled() ? centreDistance_ : std::max(suspensionDistance, 0.0f);
    position = {mount.x - cf.ey.x * d, mount.y - cf.ey.y * d, mount.z};
    float h = cf.mirrored() ? -1.0f : 1.0f;
    Quat base = (ct.rotation() * mountLocalRotation_).Normalized();
    rotation = PlaneRotation(-h * spinAngle_, base);
}

} // namespace eng

using eng::WheelSim;
CREST_COMPONENT(WheelSim) {
    t.Field("radius", &WheelSim::radius);
    t.Field("mass", &WheelSim::mass);
    t.Field("suspensionDistance", &WheelSim::suspensionDistance);
    t.Field("springMaxForce", &WheelSim::springMaxForce);
    t.Field("damperBumpForce", &WheelSim::damperBumpForce);
    t.Field("forwardFrictionCoefficient", &WheelSim::forwardFrictionCoefficient);
    t.Field("frictionShape", &WheelSim::frictionShape);
    t.Field("motorTorque", &WheelSim::motorTorque);
    t.Field("brakeTorque", &WheelSim::brakeTorque);
    t.Field("groundLayers", &WheelSim::groundLayers);
    t.Field("wheelModel", &WheelSim::wheelModel);
}
