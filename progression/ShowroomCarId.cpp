#include "progression/ShowroomCarId.h"

#include "core/SaveKeys.h"
#include "platform/World.h"
#include "vehicle/m2DCarControll.h"

namespace game {

int ShowroomCarId(const eng::World& world) {
    if (eng::GameObject* shown = world.FindWithTag("CarMenu"))
        if (const auto* car = shown->GetComponentInChildren<m2DCarControll>(true)) return car->CarID;
    return core::keys::CurrentCar();
}

} // namespace game
