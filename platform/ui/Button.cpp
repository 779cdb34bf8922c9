#include "platform/ui/Button.h"

#include "platform/ui/SelectableFields.h"

namespace eng {

void Button::PointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Pressed(const PointerEvent&) { onDown.Invoke(); }

void Button::Released(const PointerEvent&) { onUp.Invoke(); }

} // namespace eng

using eng::Button;
CREST_COMPONENT(Button) {
    eng::DescribeSelectable(t);
    t.Field("onClick", &Button::onClick);
    t.Field("onDown", &Button::onDown);
    t.Field("onUp", &Button::onUp);
    t.Field("submitKeys", &Button::submitKeys);
    t.Field("cancelKey", &Button::cancelKey);
}
