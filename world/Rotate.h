#pragma once
#include "platform/Component.h"

namespace game {

// A wind wheel, a fan, a spinning sign: turns by `speed` degrees every physics
// step about its own backward axis, so it keeps pace with the simulation.
class Rotate : public eng::Component {
public:
    float speed = 1.0f;

    void FixedUpdate() override;
};

} // namespace game
