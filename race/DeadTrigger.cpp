#include "race/DeadTrigger.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "race/DeadTriggerCar.h"
#include "race/RaceLinks.h"

namespace game {

void DeadTrigger::Start() { RaceLinks::EnableAll(&gameObject(), "MeshRenderer", false); }

void DeadTrigger::OnTriggerEnter(eng::Collider& other) { Entered(other.gameObject()); }

void DeadTrigger::Entered(eng::GameObject& other) {
    if (other.tag != ColliderTag) return;
    eng::World& world = gameObject().world();
    RaceLinks::Set(RaceLinks::On(world.Find("Camera"), "CameraFollow"), "Dead", true);
    if (auto* detector = world.FindObjectOfType<DeadTriggerCar>()) detector->DeadFunction();
}

} // namespace game

using game::DeadTrigger;
CREST_COMPONENT(DeadTrigger) { t.Field("ColliderTag", &DeadTrigger::ColliderTag); }
