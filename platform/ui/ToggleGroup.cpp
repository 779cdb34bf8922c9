#include "platform/ui/ToggleGroup.h"

#include "platform/Reflect.h"
#include "platform/ui/Toggle.h"

namespace eng {

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    auto list = toggles_;
    for (Toggle* t : list) t->SetIsOn(false);
}

} // namespace eng

using eng::ToggleGroup;
CREST_COMPONENT(ToggleGroup) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    t.Op("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}
