#include "world/BreakebleTrigger.h"

#include <vector>

#include "platform/Random.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void BreakebleTrigger::Awake() {
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->isTrigger = true;
    KeepDebrisOffTheCar(gameObject().world().System<eng::PhysicsWorld>());
}

void BreakebleTrigger::KeepDebrisOffTheCar(eng::PhysicsWorld& physics) {
    for (int layer = 0; layer < 16; ++layer)
        physics.SetLayerCollision(kDebrisLayer, layer, layer == 0 || layer == kDebrisLayer);
}

void BreakebleTrigger::OnTriggerEnter(eng::Collider& other) {
    if (Broken || other.gameObject().tag != "HitCollider") return;
    eng::Rigidbody* body = other.attachedRigidbody();
    Break(body ? body->velocity() : eng::Vec3{10.0f, 0.0f, 0.0f});
}

void BreakebleTrigger::Break(eng::Vec3 velocity) {
    if (Broken) return;
    Broken = true;
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>())
        if (volume->isTrigger) volume->SetEnabled(false);
    std::vector<eng::Rigidbody*> pieces;
    gameObject().GetComponentsInChildren(pieces, true);
    eng::Random& random = eng::Random::Instance();
    for (eng::Rigidbody* piece : pieces) {
        if (&piece->gameObject() == &gameObject()) continue;
        // Pieces may wait without shapes at all (every shape on a static body
        // costs each physics step, and a long level has a hundred gates), or
        // as plain shapes; either way they become bodies now.
        piece->SetEnabled(true);
        piece->gameObject().layer = kDebrisLayer;
        for (eng::Collider* c : piece->gameObject().GetComponents<eng::Collider>()) {
            c->isTrigger = false;
            c->SetEnabled(true);
        }
        piece->isKinematic = false;
        piece->SetVelocity({velocity.x * Push * random.Range(0.7f, 1.2f), Lift * random.Range(0.5f, 1.3f), 0.0f});
        piece->SetAngularVelocity(random.Range(-Spin, Spin));
    }
    DoThis.Invoke();
}

} // namespace game

using game::BreakebleTrigger;
CREST_COMPONENT(BreakebleTrigger) {
    t.Field("DrawGizmo", &BreakebleTrigger::DrawGizmo);
    t.Field("DoThis", &BreakebleTrigger::DoThis);
    t.Field("Push", &BreakebleTrigger::Push);
    t.Field("Lift", &BreakebleTrigger::Lift);
    t.Field("Spin", &BreakebleTrigger::Spin);
    t.Field("Broken", &BreakebleTrigger::Broken);
}
