#include "world/SleepingOBJ.h"

#include "platform/World.h"
#include "platform/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "world/BreakebleTrigger.h"

namespace game {

void SleepingOBJ::Awake() {
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->isTrigger = true;
    // Like broken debris, the pieces tumble on the ground and each other only, never on the car:
    // a stack by the road must not change a race.
    BreakebleTrigger::KeepDebrisOffTheCar(gameObject().world().System<eng::PhysicsWorld>());
    Freeze();
    for (eng::Rigidbody* piece : pieces_) piece->gameObject().layer = BreakebleTrigger::kDebrisLayer;
}

void SleepingOBJ::Start() {
    // Again for a stack whose pieces were linked after creation; the bodies exist by now, and held
    // pieces cost nothing while they sleep.
    if (!awake_) Freeze();
    for (eng::Rigidbody* piece : pieces_) {
        piece->gameObject().layer = BreakebleTrigger::kDebrisLayer;
        piece->Sleep();
    }
}

void SleepingOBJ::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag == "HitCollider") Wake();
}

void SleepingOBJ::OnTriggerExit(eng::Collider&) { Freeze(); }

void SleepingOBJ::GatherPieces() {
    // Looked up afresh each time: a piece may have been removed since (the buffer keeps its room).
    pieces_.clear();
    if (MainOBJ) MainOBJ->GetComponentsInChildren(pieces_, true);
}

void SleepingOBJ::Wake() {
    awake_ = true;
    GatherPieces();
    for (eng::Rigidbody* piece : pieces_) {
        piece->isKinematic = false;
        piece->WakeUp();
    }
}

void SleepingOBJ::Freeze() {
    awake_ = false;
    GatherPieces();
    for (eng::Rigidbody* piece : pieces_) {
        piece->isKinematic = true;
        // A kinematic body keeps its speed; the pieces must stop where they are.
        piece->SetVelocity({0.0f, 0.0f, 0.0f});
        piece->SetAngularVelocity(0.0f);
    }
}

} // namespace game

using game::SleepingOBJ;
CREST_COMPONENT(SleepingOBJ) {
    t.Field("MainOBJ", &SleepingOBJ::MainOBJ);
}
