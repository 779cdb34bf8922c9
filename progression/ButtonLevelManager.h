#pragma once
#include "platform/Component.h"

namespace game {

// Which level button of the map is highlighted: the pressed one plays its
// "Selected" animation, the one before it "Deselected".
class ButtonLevelManager : public eng::Component {
public:
    eng::GameObject* CurrentButton = nullptr;
    eng::GameObject* LastButton = nullptr;

    void ButtonPressed(eng::GameObject* curButton);
    void DisableAllButton();
};

} // namespace game
