#include "world/TriggerObj.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerObj::Awake() {
    std::vector<eng::Collider*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (eng::Collider* c : colliders) c->isTrigger = true;
}

void TriggerObj::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag == ColliderTag) TriggerEvents.Invoke();
}

} // namespace game

using game::TriggerObj;
CREST_COMPONENT(TriggerObj) {
    t.Field("ColliderTag", &TriggerObj::ColliderTag);
    t.Field("TriggerEvents", &TriggerObj::TriggerEvents);
}
