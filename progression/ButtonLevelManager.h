#pragma once
#include "platform/Component.h"
#include "platform/ObjectRef.h"

namespace game {

// Which level button of the map is highlighted: the pressed one plays its
// "Selected" animation, the one before it "Deselected".
class ButtonLevelManager : public eng::Component {
public:
    eng::ObjectRef CurrentButton; // map buttons may go with their panel
    eng::ObjectRef LastButton;

    void ButtonPressed(eng::GameObject* curButton);
    void DisableAllButton();
};

} // namespace game
