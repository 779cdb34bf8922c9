#pragma once
#include "platform/Component.h"

namespace game {

// Identity of a car model: its id (its position in every car list), the car
// group that unlocks it, and whether it is big enough for the garage camera
// to stand further back.
class CarGrID : public eng::Component {
public:
    int CarID = 0;
    int CarGroupID = 0;
    bool MoveCamera = false;

    void Awake() override;
};

} // namespace game
