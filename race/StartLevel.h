#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace game {

// Puts the chosen car on the spawn point of a race scene, starts the start
// lights and lifts the loading overlay.
class StartLevel : public eng::Component {
public:
    bool Test = false;  // development: race TestCar instead of the chosen car
    bool wcu = false;   // cars on the wheel-and-tyre back-end use "SpawnPoint_wcu"
    int TestCar = 0;
    std::vector<eng::TemplateRef> Cars;  // by car id
    eng::GameObject* SpawnPoint = nullptr;
    eng::GameObject* GO = nullptr;

    void Awake() override;
    void Start() override;
};

} // namespace game
