#pragma once
#include "platform/Component.h"

namespace game {

// Shows or hides a race scene's high-detail group (the object named
// "HighDetails") by the stored `WorldQuality`: 0 shown, 1 hidden.
class WorldQuality : public eng::Component {
public:
    eng::GameObject* HighDetails = nullptr;

    void Start() override;
};

} // namespace game
