#include "world/TriggerFunctions.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void TriggerFunctions::Start() {
    if (DeactivateOnStart) gameObject().SetActive(false);
}

void TriggerFunctions::Activate() { gameObject().SetActive(true); }

void TriggerFunctions::DestroyObject() { gameObject().world().Destroy(gameObject()); }

} // namespace game

using game::TriggerFunctions;
CREST_COMPONENT(TriggerFunctions) {
    t.Field("DeactivateOnStart", &TriggerFunctions::DeactivateOnStart);
    t.Op("Activate", &TriggerFunctions::Activate);
    t.Op("DestroyObject", &TriggerFunctions::DestroyObject);
}
