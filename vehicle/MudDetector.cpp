#include "vehicle/MudDetector.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/m2DCarControll.h"

namespace game {
namespace {
constexpr float kDryDrag = 0.1f;
constexpr float kThickening = 5.0f; // drag per second
} // namespace

void MudDetector::Start() {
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
