#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/SelectableFields.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace eng {

ToggleGroup* Toggle::LiveGroup() {
    if (group != linkedGroup_) {
        linkedGroup_ = group;
        groupObject_ = group ? &group->gameObject() : nullptr;
    }
    return group && groupObject_ ? group : nullptr;
}

void Toggle::Refresh() {
    if (graphic) graphic->SetEnabled(isOn);
    if (knob) {
        float x = isOn ? 1.0f : 0.0f;
        knob->anchorMin.x = knob->anchorMax.x = knob->pivot.x = x;
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn) {
        Refresh();
        return;
    }
    // A group's last toggle that is on stays on unless the group allows none.
    ToggleGroup* g = LiveGroup();
    if (!on && g && !g->allowSwitchOff && notify) {
        bool otherOn = std::any_of(g->toggles_.begin(), g->toggles_.end(),
                                   [this](Toggle* t) { return t != this && t->isOn; });
        if (!otherOn) return;
    }
    isOn = on;
    Refresh();
    if (on && g) {
        auto others = g->toggles_;
        for (Toggle* t : others)
            if (t != this && t->isOn) t->Set(false, true);
    }
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::PointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    ToggleGroup* g = LiveGroup();
    if (g && std::find(g->toggles_.begin(), g->toggles_.end(), this) == g->toggles_.end()) g->toggles_.push_back(this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = LiveGroup()) std::erase(g->toggles_, this);
}

} // namespace eng

using eng::Toggle;
CREST_COMPONENT(Toggle) {
    eng::DescribeSelectable(t);
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("knob", &Toggle::knob);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Op("SetIsOn", &Toggle::SetIsOn);
}
