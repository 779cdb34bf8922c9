#include "race/RaceParts.h"

#include "platform/World.h"
#include "platform/Links.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/TouchButton.h"
#include "vehicle/m2DCarControll.h"

namespace game {

TouchButton* RaceParts::Pedals(const eng::World& world) { return world.FindObjectOfType<TouchButton>(true); }

m2DCarControll* RaceParts::Car(const eng::World& world) {
    eng::GameObject* car = world.FindWithTag("Player");
    return car ? car->GetComponentInChildren<m2DCarControll>() : nullptr;
}

CameraFollow* RaceParts::Camera(const eng::World& world) {
    eng::GameObject* camera = world.Find("Camera");
    return camera ? camera->GetComponent<CameraFollow>() : nullptr;
}

void RaceParts::EngineIdle(const eng::World& world) {
    if (TouchButton* pedals = Pedals(world)) pedals->EngineWork = 0;
    eng::Links::Set(eng::Links::InTree(world.FindWithTag("Player"), "CarAudioILH"), "EngineWork", 0);
}

} // namespace game
