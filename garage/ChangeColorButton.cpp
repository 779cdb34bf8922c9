/*
 * Copies one image's colour onto another a single time at start; with either image unset it
 * changes nothing, and later changes are not followed.
 */
#include "garage/ChangeColorButton.h"

#include "platform/Reflect.h"
#include "platform/ui/UIImage.h"

namespace game {

void ChangeColorButton::Start() {
    if (MainColor && ChangingColor) ChangingColor->color = MainColor->color;
}

} // namespace game

using game::ChangeColorButton;
CREST_COMPONENT(ChangeColorButton) {
    t.Field("MainColor", &ChangeColorButton::MainColor);
    t.Field("ChangingColor", &ChangeColorButton::ChangingColor);
}
