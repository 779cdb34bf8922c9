#include "vehicle/CarUpgrades.h"

#include <string>

#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void CarUpgrades::Awake() { gameObject().world().KeepFirstInstance(*this); }

void CarUpgrades::SetCarID(int carId) { CurrentCarID = carId; }

CarUpgrades* CarUpgrades::Instance() {
    if (!eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    if (CarUpgrades* table = world.FindObjectOfType<CarUpgrades>()) return table;
    eng::GameObject* made = world.Instantiate("CarUpgrades", {}, {});
    return made ? made->GetComponent<CarUpgrades>() : nullptr;
}

const Upgrades* CarUpgrades::Record(int carId, bool wheelSimulation) const {
    const std::vector<Upgrades>& table = wheelSimulation ? Cars_wcu : Cars;
    if (carId >= 0 && size_t(carId) < table.size()) return &table[size_t(carId)];
    eng::Log::Error(std::string("upgrade table: no record for car ") + std::to_string(carId) + " in " +
                    (wheelSimulation ? "Cars_wcu" : "Cars") + " (" + std::to_string(table.size()) + " records)");
    return nullptr;
}

} // namespace game

using game::CarUpgrades;
CREST_COMPONENT(CarUpgrades) {
    t.Field("CurrentCarID", &CarUpgrades::CurrentCarID);
    t.Field("Cars", &CarUpgrades::Cars);
    t.Field("Cars_wcu", &CarUpgrades::Cars_wcu);
    t.Op("SetCarID", &CarUpgrades::SetCarID);
}
