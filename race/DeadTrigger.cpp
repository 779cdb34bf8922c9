#include "race/DeadTrigger.h"

#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "race/DeadTriggerCar.h"
#include "race/RaceLinks.h"
#include "race/RaceParts.h"
#include "vehicle/CameraFollow.h"

namespace game {

void DeadTrigger::Start() {
    // The zone is placed visibly in the editor data and vanishes in the race.
    for (eng::Renderer* r : gameObject().GetComponents<eng::Renderer>()) r->SetEnabled(false);
}

void DeadTrigger::OnTriggerEnter(eng::Collider& other) { Entered(other.gameObject()); }

void DeadTrigger::Entered(eng::GameObject& other) {
    if (other.tag != ColliderTag) return;
    eng::World& world = gameObject().world();
    if (CameraFollow* camera = RaceParts::Camera(world)) camera->Dead = true;
    if (auto* detector = world.FindObjectOfType<DeadTriggerCar>()) detector->DeadFunction();
}

} // namespace game

using game::DeadTrigger;
CREST_COMPONENT(DeadTrigger) { t.Field("ColliderTag", &DeadTrigger::ColliderTag); }
