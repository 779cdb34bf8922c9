#include "platform/physics/Collider.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

int Collider::layer() const {
    int l = gameObject().layer;
    return l >= 0 && l < PhysicsWorld::kLayerCount ? l : 0; // the attach reports a bad one
}

Rigidbody* Collider::attachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

void Collider::Refresh() {
    if (!isActiveAndEnabled()) return;
    auto& physics = gameObject().world().System<PhysicsWorld>();
    physics.Detach(*this);
    physics.ColliderEnabled(*this);
}

void Collider::OnEnable() { gameObject().world().System<PhysicsWorld>().ColliderEnabled(*this); }

void Collider::OnDisable() {
    if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->ColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (auto* physics = gameObject().world().FindSystem<PhysicsWorld>()) physics->ColliderDestroyed(*this);
}

} // namespace eng
