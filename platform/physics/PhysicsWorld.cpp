#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PlaneFrame.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSim.h"

// Box2D reads the wall clock several times in every step, only to fill in its
// profile (b2Profile), which nothing here looks at. These take the place of
// the library's own clock, which it calls through the dynamic linker: the
// profile reads zero and a step costs no clock calls.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace eng {
namespace {

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// True when the object and every ancestor still stand exactly as the key has
// them (the object's own scale does not move it).
bool PoseKeyHolds(const std::vector<BodyRecord::Link>& key, const Transform& owner) {
    if (key.empty()) return false;
    const Transform* t = &owner;
    for (size_t i = 0; i < key.size(); ++i) {
        const BodyRecord::Link& k = key[i];
        if (t != k.transform || t->parent() != k.parent || !Same(t->localPosition, k.position) ||
            !Same(t->localRotation, k.rotation) || (i > 0 && !Same(t->localScale, k.scale)))
            return false;
        t = t->parent();
    }
    return t == nullptr;
}

void TakePoseKey(std::vector<BodyRecord::Link>& key, const Transform& owner) {
    key.clear(); // keeps its room: no allocation once the depth is known
    for (const Transform* t = &owner; t; t = t->parent())
        key.push_back({t, t->parent(), t->localPosition, t->localScale, t->localRotation});
}

bool PoseMoved(Vec2 p0, Quat r0, Vec2 p1, Quat r1) {
    if (std::fabs(p0.x - p1.x) > 1e-5f || std::fabs(p0.y - p1.y) > 1e-5f) return true;
    return 1.0f - std::fabs(Dot(r0, r1)) > 1e-7f;
}

// The nearest hit of a ray, with layer and trigger filters.
class RayQuery : public b2RayCastCallback {
public:
    RayQuery(std::uint32_t mask, bool triggers, const Rigidbody* ignore) : mask_(mask), triggers_(triggers), ignore_(ignore) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (f->IsSensor() && !triggers_) return -1.0f;
        if ((f->GetFilterData().categoryBits & mask_) == 0) return -1.0f;
        if (ignore_) {
            auto* rec = reinterpret_cast<const BodyRecord*>(f->GetBody()->GetUserData().pointer);
            if (rec && (rec->rigidbody == ignore_ || (rec->wheel && rec->wheel->carRigidbody() == ignore_)))
                return -1.0f;
        }
        fixture = f;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 hitPoint{0, 0}, hitNormal{0, 0};
    float hitFraction = 1.0f;

private:
    std::uint32_t mask_;
    bool triggers_;
    const Rigidbody* ignore_;
};

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, std::uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() && !triggers_) return true;
        if ((f->GetFilterData().categoryBits & mask_) == 0) return true;
        if (!f->TestPoint(p_)) return true;
        found = f;
        return false;
    }
    b2Fixture* found = nullptr;

private:
    b2Vec2 p_;
    std::uint32_t mask_;
    bool triggers_;
};

template <class F>
void ForEachLiveComponent(GameObject& o, F&& f) {
    // By index: a handler may add components.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c && c->isActiveAndEnabled()) f(*c);
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, kGravity)) {
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
    world_.SetAutoClearForces(false);
    // Two substeps of 0.01 s keep every body moving less than a wheel radius per
    // substep at the game's speeds, so continuous collision (a third of the
    // step's cost) buys nothing here.
    world_.SetContinuousPhysics(false);
    ResetLayerCollisions();
    bodies_.reserve(64);
    pairs_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world forget it.
    for (Collider* c : attached_) {
        c->body_ = nullptr;
        c->fixtures_.clear();
    }
    for (Collider* c : pending_) c->queued_ = false;
    for (Collider* c : window_) c->windowed_ = false;
    for (auto& rec : bodies_)
        if (rec->rigidbody) rec->rigidbody->record_ = nullptr;
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::Error("physics: layer pair (" + std::to_string(a) + ", " + std::to_string(b) + ") is outside 0-15");
        return;
    }
    auto set = [&](int row, int col) {
        if (collide)
            matrix_[size_t(row)] = std::uint16_t(matrix_[size_t(row)] | (1u << col));
        else
            matrix_[size_t(row)] = std::uint16_t(matrix_[size_t(row)] & ~(1u << col));
    };
    const auto before = matrix_;
    set(a, b);
    set(b, a);
    // Refiltering makes Box2D look for new pairs of every shape it touches,
    // a whole track's ground included. A rule set again as it stands touches
    // nothing, and the rules set one after another before the next step
    // (a row of them, typically) are applied together.
    if (matrix_ != before) refilter_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (matrix_[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::ResetLayerCollisions() {
    matrix_.fill(std::uint16_t(kAllLayers));
    refilter_ = true;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? matrix_[size_t(layer)] : 0u;
}

b2Filter PhysicsWorld::FilterFor(int layer) const {
    b2Filter f;
    f.categoryBits = std::uint16_t(1u << layer);
    f.maskBits = matrix_[size_t(layer)];
    f.groupIndex = 0;
    return f;
}

void PhysicsWorld::RefilterAll() {
    refilter_ = false;
    for (Collider* c : attached_) {
        b2Filter f = FilterFor(c->appliedLayer_);
        for (b2Fixture* fx : c->fixtures_) {
            const b2Filter& now = fx->GetFilterData();
            if (now.categoryBits != f.categoryBits || now.maskBits != f.maskBits || now.groupIndex != f.groupIndex)
                fx->SetFilterData(f);
        }
    }
}

Vec2 PhysicsWorld::gravity() const { return ToVec(world_.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_.SetGravity(ToB2(g)); }

// ---------------------------------------------------------------- records

BodyRecord* PhysicsWorld::NewRecord() {
    bodies_.push_back(std::make_unique<BodyRecord>());
    return bodies_.back().get();
}

void PhysicsWorld::DestroyRecord(BodyRecord* rec) {
    if (!rec) return;
    if (rec->body) world_.DestroyBody(rec->body);
    rec->body = nullptr;
    std::erase_if(bodies_, [rec](const auto& r) { return r.get() == rec; });
}

BodyRecord* PhysicsWorld::StaticBodyFor(GameObject& object) {
    for (auto& r : bodies_)
        if (r->owner == &object && !r->rigidbody && !r->wheel) return r.get();
    BodyRecord* rec = NewRecord();
    rec->owner = &object;
    const Transform& t = object.transform();
    rec->base = t.rotation();
    rec->lastPosition = t.position().XY();
    rec->lastRotation = rec->base;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(rec->lastPosition);
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    rec->body = world_.CreateBody(&def);
    return rec;
}

Rigidbody* PhysicsWorld::NearestRigidbody(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled() && rb->record_) return rb;
    return nullptr;
}

// ---------------------------------------------------------------- components

void PhysicsWorld::RigidbodyEnabled(Rigidbody& rb) {
    if (rb.record_) return;
    BodyRecord* rec = NewRecord();
    rec->owner = &rb.gameObject();
    rec->rigidbody = &rb;
    const Transform& t = rb.transform();
    rec->base = t.rotation();
    rec->lastPosition = t.position().XY();
    rec->lastRotation = rec->base;
    b2BodyDef def;
    def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(rec->lastPosition);
    def.linearVelocity = ToB2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingAngular_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    rec->body = world_.CreateBody(&def);
    rb.record_ = rec;
    rb.massDirty_ = true;
    rb.ApplySettings(true);
    // Colliders below may have gone static or to a body further up meanwhile.
    QueueSubtree(rb.gameObject());
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    // Everything on this body goes; what is still enabled finds a new home
    // at the next step.
    for (size_t i = 0; i < attached_.size();) {
        Collider* c = attached_[i];
        bool onThis = c->body_ == rec || (c->isWheel_ && static_cast<WheelCollider*>(c)->car_ == &rb);
        if (onThis) {
            Detach(*c);
            if (c->isActiveAndEnabled()) ColliderEnabled(*c);
        } else {
            ++i;
        }
    }
    rb.pendingVelocity_ = ToVec(rec->body->GetLinearVelocity());
    rb.pendingAngular_ = rec->body->GetAngularVelocity();
    rb.record_ = nullptr;
    DestroyRecord(rec);
}

void PhysicsWorld::ColliderEnabled(Collider& c) {
    if (c.queued_) return;
    c.queued_ = true;
    pending_.push_back(&c);
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
    WindowRemove(c);
    if (c.queued_) {
        c.queued_ = false;
        std::erase(pending_, &c);
    }
    Detach(c);
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    ColliderDisabled(c);
    // Nobody hears of a collider that is gone.
    for (Pair& p : pairs_)
        if (p.a == &c || p.b == &c) {
            p.a = p.b = nullptr;
            p.count = 0;
            p.touching = false;
        }
    if (!dispatching_) std::erase_if(pairs_, [](const Pair& p) { return !p.a; });
}

void PhysicsWorld::WheelSimEnabled(WheelSim& w) {
    if (std::find(sims_.begin(), sims_.end(), &w) == sims_.end()) sims_.push_back(&w);
}

void PhysicsWorld::WheelSimDisabled(WheelSim& w) { std::erase(sims_, &w); }

void PhysicsWorld::QueueSubtree(GameObject& root) {
    std::vector<Collider*> found;
    root.GetComponentsInChildren(found);
    for (Collider* c : found) {
        if (!c->isActiveAndEnabled()) continue;
        Detach(*c);
        ColliderEnabled(*c);
    }
}

void PhysicsWorld::Flush() {
    if (refilter_) RefilterAll();
    if (pending_.empty()) return;
    SyncFromTransforms();
    // Attaching never queues more, but keep to indices anyway.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Collider* c = pending_[i];
        c->queued_ = false;
        if (c->isActiveAndEnabled()) Attach(*c);
    }
    pending_.clear();
}

void PhysicsWorld::Attach(Collider& c) {
    // Built afresh: its place in the window may have changed with it.
    WindowRemove(c);
    AttachShapes(c);
    WindowAdd(c);
}

void PhysicsWorld::AttachShapes(Collider& c) {
    Detach(c);
    int layer = c.layer();
    if (layer != c.gameObject().layer)
        Log::Error("physics: object '" + c.gameObject().name + "' has layer " + std::to_string(c.gameObject().layer) +
                   ", outside 0-15; its colliders use layer 0");
    Rigidbody* rb = NearestRigidbody(c.gameObject());
    if (c.isWheel_) {
        auto& w = static_cast<WheelCollider&>(c);
        if (!rb) {
            Log::Error("physics: wheel '" + c.gameObject().name + "' has no enabled Rigidbody above it");
            return;
        }
        AttachWheel(w, *rb);
        return;
    }
    BodyRecord* rec = rb ? rb->record_ : StaticBodyFor(c.gameObject());

    b2FixtureDef def;
    def.friction = c.material.dynamicFriction;
    def.restitution = c.material.bounciness;
    def.density = c.isTrigger ? 0.0f : 1.0f;
    def.isSensor = c.isTrigger;
    def.filter = FilterFor(layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    ShapeBuilder shapes(*rec->body, PlaneFrame::Of(c.transform()), def, c.fixtures_, c.gameObject().name);
    c.CreateShapes(shapes);
    if (c.fixtures_.empty()) {
        if (!rb && rec->colliders == 0) DestroyRecord(rec);
        return;
    }
    c.body_ = rec;
    c.appliedTrigger_ = c.isTrigger;
    c.appliedMaterial_ = c.material;
    c.appliedLayer_ = layer;
    ++rec->colliders;
    attached_.push_back(&c);
    if (rb) {
        rb->massDirty_ = true;
        rb->ApplyMass();
    }
}

void PhysicsWorld::AttachWheel(WheelCollider& w, Rigidbody& rb) {
    if (!w.mountCached_ && !w.CacheMount()) return;
    BodyRecord* rec = NewRecord();
    rec->owner = &w.gameObject();
    rec->wheel = &w;
    w.Build(*this, rb, *rec);
    if (!w.wheel_) {
        DestroyRecord(rec);
        return;
    }
    w.body_ = rec;
    w.appliedTrigger_ = w.isTrigger;
    w.appliedMaterial_ = w.material;
    w.appliedLayer_ = w.layer();
    attached_.push_back(&w);
    wheels_.push_back(&w);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c.body_) return;
    BodyRecord* rec = c.body_;
    c.body_ = nullptr;
    std::erase(attached_, &c);
    if (c.isWheel_) {
        auto& w = static_cast<WheelCollider&>(c);
        std::erase(wheels_, &w);
        w.Teardown(*this);
        c.fixtures_.clear();
        DestroyRecord(rec);
        return;
    }
    if (rec->body)
        for (b2Fixture* f : c.fixtures_) rec->body->DestroyFixture(f);
    c.fixtures_.clear();
    --rec->colliders;
    if (rec->rigidbody) {
        rec->rigidbody->massDirty_ = true;
        rec->rigidbody->ApplyMass();
    } else if (rec->colliders <= 0) {
        DestroyRecord(rec);
    }
}

// ---------------------------------------------------------------- activity window

void PhysicsWorld::SetActivityFocus(GameObject* focus) {
    if (focus == focus_) return;
    if (!focus) {
        // Everything waiting gets its shapes back.
        std::vector<Collider*> all;
        all.swap(window_);
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->windowed_ = false;
            if ((i < windowLo_ || i >= windowHi_) && all[i]->isActiveAndEnabled()) AttachShapes(*all[i]);
        }
        windowLo_ = windowHi_ = 0;
        focus_ = nullptr;
        return;
    }
    bool wasOn = focus_ != nullptr;
    focus_ = focus;
    float x = focus->transform().position().x;
    windowMin_ = x - kWindowReach;
    windowMax_ = x + kWindowReach;
    if (wasOn) {
        WindowFollow();
        return;
    }
    std::vector<Collider*> now = attached_; // adding may detach
    for (Collider* c : now) WindowAdd(*c);
}

void PhysicsWorld::WindowAdd(Collider& c) {
    if (!focus_ || c.windowed_ || !c.body_ || c.isWheel_ || !c.isTrigger || c.body_->rigidbody ||
        c.fixtures_.empty())
        return;
    float lo = 0.0f, hi = 0.0f;
    bool first = true;
    for (b2Fixture* f : c.fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const b2AABB& box = f->GetAABB(child);
            lo = first ? box.lowerBound.x : std::min(lo, box.lowerBound.x);
            hi = first ? box.upperBound.x : std::max(hi, box.upperBound.x);
            first = false;
        }
    if (hi - lo > kWindowMaxWidth) return; // a long one may be met anywhere along it
    c.windowed_ = true;
    c.windowX_ = 0.5f * (lo + hi);
    auto at = std::upper_bound(window_.begin(), window_.end(), c.windowX_,
                               [](float x, const Collider* w) { return x < w->windowX_; });
    size_t pos = size_t(at - window_.begin());
    window_.insert(at, &c);
    bool inside = c.windowX_ >= windowMin_ && c.windowX_ <= windowMax_;
    if (pos < windowLo_ || (pos == windowLo_ && !inside)) {
        ++windowLo_;
        ++windowHi_;
        Detach(c);
    } else if (pos > windowHi_ || (pos == windowHi_ && !inside)) {
        Detach(c);
    } else {
        ++windowHi_;
    }
}

void PhysicsWorld::WindowRemove(Collider& c) {
    if (!c.windowed_) return;
    c.windowed_ = false;
    auto it = std::find(window_.begin(), window_.end(), &c);
    if (it == window_.end()) return;
    size_t i = size_t(it - window_.begin());
    window_.erase(it);
    if (i < windowLo_) --windowLo_;
    if (i < windowHi_) --windowHi_;
}

void PhysicsWorld::WindowFollow() {
    // Shapes come and go only at the window's two edges; the car moves a few
    // metres a step at most, so each edge moves by a handful of triggers.
    auto x = [this](size_t i) { return window_[i]->windowX_; };
    while (windowLo_ > 0 && x(windowLo_ - 1) >= windowMin_) {
        --windowLo_;
        AttachShapes(*window_[windowLo_]);
    }
    while (windowHi_ < window_.size() && x(windowHi_) <= windowMax_) {
        AttachShapes(*window_[windowHi_]);
        ++windowHi_;
    }
    while (windowLo_ < windowHi_ && x(windowLo_) < windowMin_) {
        Detach(*window_[windowLo_]);
        ++windowLo_;
    }
    while (windowHi_ > windowLo_ && x(windowHi_ - 1) > windowMax_) {
        --windowHi_;
        Detach(*window_[windowHi_]);
    }
    if (windowHi_ < windowLo_) windowHi_ = windowLo_;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Teleport(BodyRecord& rec, Vec2 position, float angle) {
    b2Body* b = rec.body;
    b2Transform before = b->GetTransform();
    b->SetTransform(ToB2(position), angle);
    b->SetAwake(true);
    if (!rec.rigidbody) return;
    b2Transform after = b->GetTransform();
    for (WheelCollider* w : wheels_) {
        if (w->car_ != rec.rigidbody || !w->wheel_) continue;
        b2Vec2 local = b2MulT(before, w->wheel_->GetPosition());
        float rel = w->wheel_->GetAngle() - before.q.GetAngle();
        w->wheel_->SetTransform(b2Mul(after, local), after.q.GetAngle() + rel);
        w->wheel_->SetAwake(true);
    }
}

void PhysicsWorld::SyncFromTransforms() {
    for (auto& r : bodies_) {
        BodyRecord& rec = *r;
        if (rec.wheel || !rec.body || !rec.owner) continue;
        if (rec.rigidbody) rec.rigidbody->ApplySettings(false);
        const Transform& t = rec.owner->transform();
        if (!rec.rigidbody) {
            if (PoseKeyHolds(rec.poseKey, t)) continue;
            TakePoseKey(rec.poseKey, t);
        }
        Vec2 p = t.position().XY();
        Quat q = t.rotation();
        if (!PoseMoved(rec.lastPosition, rec.lastRotation, p, q)) continue;
        Quat rel = (q * rec.base.Inverse()).Normalized();
        if (std::fabs(rel.x) < 1e-4f && std::fabs(rel.y) < 1e-4f) {
            Teleport(rec, p, PlaneAngleBetween(rec.base, q));
        } else {
            // Turned out of the plane: the side view of its shapes changed, so
            // they are laid down again from the new pose.
            rec.base = q;
            Teleport(rec, p, 0.0f);
            std::vector<Collider*> shapes;
            if (rec.rigidbody)
                rec.owner->GetComponentsInChildren(shapes);
            else
                shapes = rec.owner->GetComponents<Collider>();
            for (Collider* c : shapes)
                if (c->isActiveAndEnabled()) ColliderEnabled(*c);
        }
        rec.lastPosition = p;
        rec.lastRotation = q;
    }
}

void PhysicsWorld::SyncColliderSettings() {
    for (Collider* c : attached_) {
        int layer = c->layer();
        if (c->isTrigger != c->appliedTrigger_ && !c->isWheel_) {
            for (b2Fixture* f : c->fixtures_) {
                f->SetSensor(c->isTrigger);
                f->SetDensity(c->isTrigger ? 0.0f : 1.0f);
            }
            c->appliedTrigger_ = c->isTrigger;
            if (c->body_->rigidbody) {
                c->body_->rigidbody->massDirty_ = true;
                c->body_->rigidbody->ApplyMass();
            }
        }
        if (!(c->material == c->appliedMaterial_)) {
            for (b2Fixture* f : c->fixtures_) {
                f->SetFriction(c->material.dynamicFriction);
                f->SetRestitution(c->material.bounciness);
            }
            // Contacts mix the two materials when they begin; refresh the live ones.
            b2Body* b = c->fixtures_.empty() ? nullptr : c->fixtures_.front()->GetBody();
            for (b2ContactEdge* e = b ? b->GetContactList() : nullptr; e; e = e->next) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
            c->appliedMaterial_ = c->material;
        }
        if (layer != c->appliedLayer_) {
            b2Filter f = FilterFor(layer);
            for (b2Fixture* fx : c->fixtures_) fx->SetFilterData(f);
            c->appliedLayer_ = layer;
        }
    }
}

void PhysicsWorld::WriteTransforms() {
    for (auto& r : bodies_) {
        BodyRecord& rec = *r;
        if (!rec.rigidbody || !rec.body || !rec.body->IsAwake()) continue;
        Rigidbody& rb = *rec.rigidbody;
        if (rb.maxAngularVelocity > 0.0f) {
            float w = rec.body->GetAngularVelocity();
            if (std::fabs(w) > rb.maxAngularVelocity) rec.body->SetAngularVelocity(std::copysign(rb.maxAngularVelocity, w));
        }
        Transform& t = rec.owner->transform();
        b2Vec2 p = rec.body->GetPosition();
        float z = t.position().z;
        t.SetPosition({p.x, p.y, z});
        t.SetRotation(PlaneRotation(rec.body->GetAngle(), rec.base));
        // Read back: a child's pose goes through its parent and may round.
        rec.lastPosition = t.parent() ? t.position().XY() : Vec2{p.x, p.y};
        rec.lastRotation = t.rotation();
    }
}

void PhysicsWorld::FixedStep(float dt) {
    lastDt_ = dt;
    // Before anything moves, as if the rules had been applied when they were set.
    if (refilter_) RefilterAll();
    SyncFromTransforms();
    if (focus_) {
        float x = focus_->transform().position().x;
        windowMin_ = x - kWindowReach;
        windowMax_ = x + kWindowReach;
        WindowFollow();
    }
    Flush();
    SyncColliderSettings();
    for (WheelCollider* w : wheels_) w->PreStep();
    for (size_t i = 0; i < sims_.size(); ++i) sims_[i]->Step(dt);
    for (int i = 0; i < kSubsteps; ++i) world_.Step(dt / float(kSubsteps), kVelocityIterations, kPositionIterations);
    world_.ClearForces();
    ++steps_;
    WriteTransforms();
    for (size_t i = 0; i < sims_.size(); ++i) sims_[i]->AfterStep();
    Dispatch();
}

void PhysicsWorld::SceneLoaded() {
    // A track's ground is thousands of edges, each a leaf of the broad phase
    // that Box2D pairs against its neighbours once: laid and paired now, behind
    // the loading screen, rather than in the race's first step. The first step
    // would make the same search over the same shapes; only those that arrive
    // later (the car) are left for it. (Box2D hands out its contact manager as
    // const only; it belongs to this world all the same.)
    Flush();
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    if (&object == focus_) SetActivityFocus(nullptr);
    // The components have let go in their OnDisable; this catches what a
    // component that never woke up left behind.
    for (size_t i = 0; i < attached_.size();) {
        Collider* c = attached_[i];
        if (&c->gameObject() == &object)
            ColliderDestroyed(*c);
        else
            ++i;
    }
    std::erase_if(pending_, [&object](Collider* c) {
        if (&c->gameObject() != &object) return false;
        c->queued_ = false;
        return true;
    });
    std::erase_if(sims_, [&object](WheelSim* w) { return &w->gameObject() == &object; });
    for (size_t i = 0; i < bodies_.size();) {
        BodyRecord* rec = bodies_[i].get();
        if (rec->owner == &object) {
            if (rec->rigidbody) rec->rigidbody->record_ = nullptr;
            DestroyRecord(rec);
        } else {
            ++i;
        }
    }
    for (Pair& p : pairs_)
        if ((p.a && &p.a->gameObject() == &object) || (p.b && &p.b->gameObject() == &object)) {
            p.a = p.b = nullptr;
            p.count = 0;
            p.touching = false;
        }
    if (!dispatching_) std::erase_if(pairs_, [](const Pair& p) { return !p.a; });
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           bool hitTriggers) {
    return Raycast(Vec3(origin, 0.0f), Vec3(direction, 0.0f), maxDistance, hit, layerMask, hitTriggers);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           bool hitTriggers) {
    Flush();
    Vec3 d = direction.Normalized();
    Vec2 d2 = d.XY();
    float planar = d2.Length();
    if (planar < 1e-6f || !(maxDistance > 0.0f)) return false;
    float reach = maxDistance * planar; // along the plane
    b2Vec2 p1 = ToB2(origin.XY());
    b2Vec2 p2 = p1 + reach / planar * ToB2(d2);
    b2Fixture* fixture = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;
    if (!CastRay(p1, p2, layerMask, hitTriggers, nullptr, fixture, point, normal, fraction)) return false;
    hit.distance = fraction * maxDistance;
    hit.point = origin + d * hit.distance;
    hit.point.x = point.x;
    hit.point.y = point.y;
    hit.normal = {normal.x, normal.y, 0.0f};
    hit.collider = ColliderOf(fixture);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return true;
}

bool PhysicsWorld::CastRay(b2Vec2 from, b2Vec2 to, std::uint32_t mask, bool hitTriggers, const Rigidbody* ignoreCar,
                           b2Fixture*& fixture, b2Vec2& point, b2Vec2& normal, float& fraction) {
    if (b2DistanceSquared(from, to) < 1e-12f) return false;
    RayQuery q(mask, hitTriggers, ignoreCar);
    world_.RayCast(&q, from, to);
    if (!q.fixture) return false;
    fixture = q.fixture;
    point = q.hitPoint;
    normal = q.hitNormal;
    fraction = q.hitFraction;
    return true;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers) {
    Flush();
    b2Vec2 p = ToB2(point);
    PointQuery q(p, layerMask, hitTriggers);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&q, box);
    return q.found ? ColliderOf(q.found) : nullptr;
}

// ---------------------------------------------------------------- contacts

PhysicsWorld::Pair* PhysicsWorld::FindPair(const Collider* a, const Collider* b) {
    for (Pair& p : pairs_)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
    return nullptr;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    Pair* p = FindPair(a, b);
    if (!p) {
        pairs_.push_back({});
        p = &pairs_.back();
        p->a = a;
        p->b = b;
    }
    p->trigger = fa->IsSensor() || fb->IsSensor();
    ++p->count;
    p->dirty = true;
    if (p->trigger || p->touching || p->haveImpact) return;
    // The approach, measured before the solver takes the speed out of it.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 point = contact->GetManifold()->pointCount > 0
                       ? wm.points[0]
                       : 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    bool flip = p->a != a;
    p->point = ToVec(point);
    p->normal = flip ? -ToVec(wm.normal) : ToVec(wm.normal);
    p->relativeVelocity = flip ? ToVec(va - vb) : ToVec(vb - va);
    p->haveImpact = true;
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (Pair* p = FindPair(a, b)) {
        if (p->count > 0) --p->count;
        p->dirty = true;
    }
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->isWheel_)
        contact->SetFriction(static_cast<WheelCollider*>(a)->ContactFriction(*contact, *b));
    else if (b->isWheel_)
        contact->SetFriction(static_cast<WheelCollider*>(b)->ContactFriction(*contact, *a));
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    for (WheelCollider* w : wheels_)
        if (reinterpret_cast<b2Joint*>(w->joint_) == joint) w->joint_ = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    Collider* c = ColliderOf(fixture);
    if (!c) return;
    std::erase(c->fixtures_, fixture);
    if (c->fixtures_.empty() && c->body_ && !c->isWheel_) {
        --c->body_->colliders;
        c->body_ = nullptr;
        std::erase(attached_, c);
    }
}

// ---------------------------------------------------------------- telling the components

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    auto trigger = [](Collider& self, Collider& other, int kind) {
        ForEachLiveComponent(self.gameObject(), [&](Component& comp) {
            if (kind == 0) comp.OnTriggerEnter(other);
            else if (kind == 1) comp.OnTriggerStay(other);
            else comp.OnTriggerExit(other);
        });
    };
    auto collision = [](Collider& self, Collider& other, const Pair& p, bool selfIsA) {
        Collision c;
        c.collider = &other;
        c.gameObject = &other.gameObject();
        c.rigidbody = other.attachedRigidbody();
        c.thisCollider = &self;
        float z = self.transform().position().z;
        c.point = {p.point.x, p.point.y, z};
        Vec2 n = selfIsA ? -p.normal : p.normal;
        Vec2 rv = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
        c.normal = {n.x, n.y, 0.0f};
        c.relativeVelocity = {rv.x, rv.y, 0.0f};
        c.relativeSpeed = rv.Length();
        ForEachLiveComponent(self.gameObject(), [&](Component& comp) { comp.OnCollisionEnter(c); });
    };

    // Begins and ends first; a pair that ended and began again within the step
    // never left.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.dirty || !p.a) continue;
        p.dirty = false;
        bool now = p.count > 0;
        if (now == p.touching) {
            p.haveImpact = false;
            continue;
        }
        p.touching = now;
        Collider* a = p.a;
        Collider* b = p.b;
        if (p.trigger) {
            trigger(*a, *b, now ? 0 : 2);
            if (pairs_[i].a) trigger(*b, *a, now ? 0 : 2);
        } else if (now) {
            Pair copy = p;
            collision(*a, *b, copy, true);
            if (pairs_[i].a) collision(*b, *a, copy, false);
        }
        if (pairs_[i].a) pairs_[i].haveImpact = false;
    }
    // Then every overlap still standing, the first step included.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.a || !p.trigger || !p.touching || p.count == 0) continue;
        Collider* a = p.a;
        Collider* b = p.b;
        trigger(*a, *b, 1);
        if (pairs_[i].a) trigger(*b, *a, 1);
    }
    dispatching_ = false;
    std::erase_if(pairs_, [](const Pair& p) { return !p.a || (p.count == 0 && !p.touching && !p.dirty); });
}

} // namespace eng
