#pragma once
#include "platform/Component.h"

namespace eng {
class Slider;
}

namespace game {

// A simple fuel gauge: a slider filled with the car's tank capacity that drains
// two units per second and shows the finish object's end screen when empty.
class GassScript : public eng::Component {
public:
    eng::Slider* Gass = nullptr;

    void Start() override;
    void FixedUpdate() override;

private:
    bool shown_ = false;
};

} // namespace game
