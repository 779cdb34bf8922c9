#include "vehicle/MudDetector.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/m2DCarControll.h"

namespace game {
namespace {
constexpr float kDryDrag = 0.1f;
constexpr float kThickening = 5.0f; // drag per second
constexpr int kDetectorLayer = 11;
constexpr int kMudLayer = 12;
} // namespace

void MudDetector::Start() {
    // The detector's sphere (layer 11) and the mud zones (layer 12) meet only each
    // other, so the car is "in mud" only inside a zone.
    auto& physics = gameObject().world().System<eng::PhysicsWorld>();
    for (int layer = 0; layer < 16; ++layer) {
        physics.SetLayerCollision(kDetectorLayer, layer, layer == kMudLayer);
        physics.SetLayerCollision(kMudLayer, layer, layer == kDetectorLayer);
    }
    CC = gameObject().GetComponentInParent<m2DCarControll>();
    if (!CC) CC = gameObject().world().FindObjectOfType<m2DCarControll>();
    if (auto* sphere = gameObject().GetComponent<eng::CircleCollider>()) sphere->isTrigger = true;
}

void MudDetector::OnTriggerStay(eng::Collider&) { inMud = true; }

void MudDetector::OnTriggerExit(eng::Collider&) { inMud = false; }

void MudDetector::FixedUpdate() {
    eng::Rigidbody* body = CC ? CC->rb : nullptr;
    if (!body) return;
    if (!inMud)
        body->drag = kDryDrag;
    else if (body->drag < CC->mud_drag)
        body->drag += kThickening * eng::Time::fixedDeltaTime;
}

} // namespace game

using game::MudDetector;
CREST_COMPONENT(MudDetector) {
    t.Field("drag", &MudDetector::drag);
    t.Field("CC", &MudDetector::CC);
    t.Field("inMud", &MudDetector::inMud);
}
