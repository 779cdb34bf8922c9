#pragma once
#include "platform/Component.h"

namespace game {

// Lets scene buttons show and hide the object it sits on (the close button of
// the shop panel, which the garage only ever opens; the developer menu's tab,
// which folds its list away so that it covers nothing while unused).
class PanelSwitch : public eng::Component {
public:
    void Open();
    void Close();
    void Toggle();
};

} // namespace game
