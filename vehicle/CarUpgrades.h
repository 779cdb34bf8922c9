#pragma once
#include <vector>

#include "platform/Component.h"
#include "vehicle/Upgrades.h"

namespace game {

// The upgrade table: one Upgrades record per car id for the engine's wheel
// colliders (`Cars`) and one for the wheel-simulation back-end (`Cars_wcu`).
// One shared object for the whole run: the first instance keeps itself across
// scene loads, and a copy that a reloaded scene brings removes itself, so the
// garage and the race scenes see the same `CurrentCarID`.
class CarUpgrades : public eng::Component {
public:
    int CurrentCarID = 0;
    std::vector<Upgrades> Cars;
    std::vector<Upgrades> Cars_wcu;

    // Takes the car id of the garage's current car; the garage calls it with
    // that id before loading a race.
    void SetCarID(int carId);

    // The record of a car, or null (with an error in the log) when the table has none.
    const Upgrades* Record(int carId, bool wheelSimulation) const;

    void Awake() override;

    // The table of the running game; the first scene that asks for it and has
    // none gets it from the template "CarUpgrades". Null only if that fails.
    static CarUpgrades* Instance();
};

} // namespace game
