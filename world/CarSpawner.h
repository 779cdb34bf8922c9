#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// Puts the model of the car stored in `CurrentCar` (the template `Prefix` + car
// id) on the object named "SpawnPoint", turned to yaw 90 so it drives along +x:
// the test track lets every car be tried this way. An id without a model races
// car 0 instead.
class CarSpawner : public eng::Component {
public:
    std::string Prefix = "cars/Car";
    eng::GameObject* SpawnPoint = nullptr;
    eng::GameObject* Spawned = nullptr;

    void Awake() override;
};

} // namespace game
