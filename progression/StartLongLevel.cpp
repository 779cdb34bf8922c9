#include "progression/StartLongLevel.h"

#include "platform/Links.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "progression/GasLoong.h"
#include "vehicle/CameraFollow.h"

namespace game {

void StartLongLevel::Start() {
    if (!GL) GL = gameObject().world().FindObjectOfType<GasLoong>(true);
}

void StartLongLevel::Update() {
    if (dtc) return;
    // The car is spawned by the scene, maybe after this trigger started; its
    // crash detector is race flow, reached by name.
    if (eng::Component* detector = eng::Links::Find(gameObject().world(), "DeadTriggerCar", true)) {
        dtc = &detector->gameObject();
        eng::Links::Set(detector, "LoongLevel", true);
    }
}

void StartLongLevel::OnTriggerEnter(eng::Collider& other) { PlayerEntered(other.transform().root()->gameObject()); }

void StartLongLevel::PlayerEntered(eng::GameObject& other) {
    if (other.tag != "Player") return;
    if (GL) GL->start = true;
    if (eng::GameObject* camera = gameObject().world().Find("Camera"))
        if (auto* follow = camera->GetComponent<CameraFollow>()) follow->StartMove = true;
}

} // namespace game

using game::StartLongLevel;
CREST_COMPONENT(StartLongLevel) {
    t.Field("GL", &StartLongLevel::GL);
    t.Field("dtc", &StartLongLevel::dtc);
}
