#include "world/CopterOnOff.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {

void CopterOnOff::Start() {
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->isTrigger = true;
    if (Copter) Copter->SetActive(false);
}

void CopterOnOff::OnTriggerStay(eng::Collider& other) {
    if (Copter && other.gameObject().tag == "HitCollider" && !Copter->activeSelf()) Copter->SetActive(true);
}

void CopterOnOff::OnTriggerExit(eng::Collider& other) {
    if (Copter && other.gameObject().tag == "HitCollider") Copter->SetActive(false);
}

} // namespace game

using game::CopterOnOff;
CREST_COMPONENT(CopterOnOff) { t.Field("Copter", &CopterOnOff::Copter); }
