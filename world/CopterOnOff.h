#pragma once
#include "platform/Component.h"

namespace game {

// The volume around a quadrocopter: the copter shows only while the car's hit
// collider is inside it.
class CopterOnOff : public eng::Component {
public:
    eng::GameObject* Copter = nullptr;

    void Start() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

} // namespace game
