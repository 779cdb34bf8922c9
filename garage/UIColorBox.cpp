#include "garage/UIColorBox.h"

#include "core/SaveStore.h"
#include "garage/ColorPalete.h"
#include "core/SaveKeys.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/ui/UIImage.h"

namespace game {

void UIColorBox::Awake() {
    if (!Nav) Nav = NavigationS::Find();
    if (!CP && Nav) CP = Nav->gameObject().GetComponent<ColorPalete>();
}

void UIColorBox::LateUpdate() {
    if (!Nav || !CP || (ColorNum != 1 && ColorNum != 2)) return;
    auto* image = gameObject().GetComponent<eng::UIImage>();
    if (!image) return;
    int index;
    if (Rim)
        index = core::Prefs().GetInt((ColorNum == 2 ? core::keys::kRimColor2 : core::keys::kRimColor1).Of(Nav->CurrentViewCar));
    else
        index = ColorNum == 1 ? Nav->CurrentColor1 : Nav->CurrentColor2;
    image->color = CP->Color(index);
}

} // namespace game

using game::UIColorBox;
CREST_COMPONENT(UIColorBox) {
    t.Field("Nav", &UIColorBox::Nav);
    t.Field("CP", &UIColorBox::CP);
    t.Field("ColorNum", &UIColorBox::ColorNum);
    t.Field("Rim", &UIColorBox::Rim);
}
