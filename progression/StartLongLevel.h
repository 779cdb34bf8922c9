#pragma once
#include "platform/Component.h"

namespace game {

class GasLoong;

// The start trigger of a long level: the car passing it sets the fuel
// countdown going and the race camera following. Until the car's crash
// detector is found it is told that the scene is a long level.
class StartLongLevel : public eng::Component {
public:
    GasLoong* GL = nullptr;
    eng::GameObject* dtc = nullptr;  // the crash detector's object

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void PlayerEntered(eng::GameObject& other);
};

} // namespace game
