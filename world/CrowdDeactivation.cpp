#include "world/CrowdDeactivation.h"

#include "core/SaveKeys.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"

namespace game {
namespace {
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void CrowdDeactivation::Start() {
    const core::SaveStore& prefs = core::Prefs();
    const int weather = core::keys::RaceWeather(prefs);
    if (weather == 0) {
        Show(Sunny, true);
        Show(Rainy, false);
        Show(Snowy, false);
    } else if (weather == 1) {
        Show(Rainy, true);
        Show(Sunny, false);
        Show(Snowy, false);
    }
    if (core::keys::RaceGround(prefs) == "Snow") {
        Show(Snowy, true);
        Show(Sunny, false);
        Show(Rainy, false);
    }
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->isTrigger = true;
    if (core::keys::CrowdsOff(prefs)) Show(Crowd, false);
}

void CrowdDeactivation::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag == "HitCollider") HitColliderEntered();
}

void CrowdDeactivation::HitColliderEntered() {
    for (eng::Collider* volume : gameObject().GetComponents<eng::Collider>()) volume->SetEnabled(false);
    Show(Crowd, false);
}

} // namespace game

using game::CrowdDeactivation;
CREST_COMPONENT(CrowdDeactivation) {
    t.Field("Crowd", &CrowdDeactivation::Crowd);
    t.Field("Sunny", &CrowdDeactivation::Sunny);
    t.Field("Rainy", &CrowdDeactivation::Rainy);
    t.Field("Snowy", &CrowdDeactivation::Snowy);
}
