#pragma once
// Scene-data fields every control shares, for the CREST_COMPONENT of a Selectable.
#include "platform/Reflect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIImage.h"

namespace eng {

template <class T>
void DescribeSelectable(TypeBuilder<T>& t) {
    t.Field("interactable", static_cast<bool T::*>(&T::interactable));
    t.Field("targetGraphic", static_cast<UIImage* T::*>(&T::targetGraphic));
    t.Field("normalColor", static_cast<Color T::*>(&T::normalColor));
    t.Field("highlightedColor", static_cast<Color T::*>(&T::highlightedColor));
    t.Field("pressedColor", static_cast<Color T::*>(&T::pressedColor));
    t.Field("disabledColor", static_cast<Color T::*>(&T::disabledColor));
}

} // namespace eng
