#pragma once

#include "platform/Component.h"

namespace game {

class NavigationS;
class ColorPalete;

// A small box that shows a colour the player has chosen: a paint zone's saved
// colour as the garage holds it (`ColorNum` 1 or 2), or with `Rim` the saved
// colour of rim part 1 or 2 of the car on show. It sits on the zone and rim
// part buttons so that each button shows what it paints.
class UIColorBox : public eng::Component {
public:
    NavigationS* Nav = nullptr;
    ColorPalete* CP = nullptr;
    int ColorNum = 1;
    bool Rim = false;

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game
