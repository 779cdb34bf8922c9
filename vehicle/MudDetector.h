#pragma once
#include "platform/Component.h"

namespace game {

class m2DCarControll;

// A sphere volume on the car that thickens the body's drag while it stays in
// mud: 0.1 outside, rising by 5 per second up to the controller's `mud_drag`
// inside. Mud zones must reach it through the layers (and nothing else should).
class MudDetector : public eng::Component {
public:
    float drag = 0.0f; // set to the controller's mud_drag at race start
    m2DCarControll* CC = nullptr;
    bool inMud = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

} // namespace game
