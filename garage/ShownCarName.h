#pragma once
#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

class NavigationS;

// The name plate over the showroom: shows the name of the car on show
// (phrase "CarName" + car id) and follows the player along the row of cars.
class ShownCarName : public eng::Component {
public:
    NavigationS* NS = nullptr;
    eng::LocalizedText* Label = nullptr;

    void Start() override;
    void LateUpdate() override;

private:
    int shown_ = -1;
};

} // namespace game
