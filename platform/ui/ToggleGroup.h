#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {

class Toggle;

// Toggles that behave like radio buttons: at most one is on, and unless
// allowSwitchOff the one that is on cannot be clicked off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggles of this group that are enabled, in the order they were enabled.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

} // namespace eng
