#pragma once
#include "platform/Component.h"

namespace eng {
class LocalizedText;
}

namespace game {

// The player's "Ghost" switch on the map's level panel: racing the record
// run's ghost, with the live split and the result chart, is the player's
// choice (GhostShow), off until it is turned on. Its label names the state.
class GhostSwitch : public eng::Component {
public:
    eng::LocalizedText* Label = nullptr;

    void Start() override;
    // Turns the option over and stores it.
    void Toggle();
    // Shows the stored state on the label.
    void Refresh();
};

} // namespace game
