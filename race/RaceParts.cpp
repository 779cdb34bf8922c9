#include "race/RaceParts.h"

#include "platform/World.h"
#include "vehicle/CameraFollow.h"
#include "vehicle/CarAudioILH.h"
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
    if (eng::GameObject* car = world.FindWithTag("Player"))
        if (auto* engine = car->GetComponentInChildren<CarAudioILH>(true)) engine->EngineWork = 0.0f;
}

} // namespace game
