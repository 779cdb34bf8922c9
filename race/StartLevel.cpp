#include "race/StartLevel.h"

#include <string>

#include "core/SaveKeys.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "vehicle/m2DCarControll.h"
#include "race/StartLightCountDown.h"
#include "shell/LoadingScreen.h"

namespace game {

void StartLevel::Awake() {
    eng::World& world = gameObject().world();
    if (!SpawnPoint) SpawnPoint = world.Find(wcu ? "SpawnPoint_wcu" : "SpawnPoint");
    if (!SpawnPoint) eng::Log::Error("race scene without a spawn point; the car starts at the scene's start object");
    const eng::Vec3 at = (SpawnPoint ? SpawnPoint : &gameObject())->transform().position();

    int car = Test ? TestCar : core::keys::CurrentCar();
    if (car < 0 || car >= int(Cars.size())) {
        // A damaged or foreign save must not leave the race without a car.
        eng::Log::Error("no car model " + std::to_string(car) + " in this race scene; racing car 0");
        car = 0;
    }
    if (Cars.empty() || Cars[size_t(car)].empty()) {
        eng::Log::Error("race scene without car models");
        return;
    }
    GO = world.Instantiate(Cars[size_t(car)].name, at, {0.0f, 90.0f, 0.0f});
}

void StartLevel::Start() {
    if (auto* lights = gameObject().world().FindObjectOfType<StartLightCountDown>()) lights->StartCount();
    if (LoadingScreen* overlay = LoadingScreen::Find()) overlay->CloseLoading();
    if (auto* car = GO ? GO->GetComponentInChildren<m2DCarControll>() : nullptr) car->StartCount = true;
}

} // namespace game

using game::StartLevel;
CREST_COMPONENT(StartLevel) {
    t.Field("Test", &StartLevel::Test);
    t.Field("wcu", &StartLevel::wcu);
    t.Field("TestCar", &StartLevel::TestCar);
    t.Field("Cars", &StartLevel::Cars);
    t.Field("SpawnPoint", &StartLevel::SpawnPoint);
    t.Field("GO", &StartLevel::GO);
}
