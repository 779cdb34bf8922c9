#include "world/CarSpawner.h"

#include "core/SaveKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace game {

void CarSpawner::Awake() {
    eng::World& world = gameObject().world();
    if (!SpawnPoint) SpawnPoint = world.Find("SpawnPoint");
    const eng::Vec3 at = (SpawnPoint ? SpawnPoint : &gameObject())->transform().position();
    int car = core::keys::CurrentCar();
    std::string name = Prefix + std::to_string(car);
    if (!world.loader().TemplateExists(name)) {
        eng::Log::Error("no car model '" + name + "'; driving car 0");
        name = Prefix + "0";
    }
    Spawned = world.Instantiate(name, at, {0.0f, 90.0f, 0.0f});
}

} // namespace game

using game::CarSpawner;
CREST_COMPONENT(CarSpawner) {
    t.Field("Prefix", &CarSpawner::Prefix);
    t.Field("SpawnPoint", &CarSpawner::SpawnPoint);
}
