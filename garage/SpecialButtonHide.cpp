#include "garage/SpecialButtonHide.h"

#include "core/SaveKeys.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void SpecialButtonHide::ShowHideButton() {
    if (!Button) return;
    if (!NS) NS = NavigationS::Find();
    const bool show = NS && NS->CurrentViewCar == 0 && !PromotionalName.empty() &&
                      core::keys::PlayerName() == PromotionalName;
    Button->SetActive(show);
}

} // namespace game

using game::SpecialButtonHide;
CREST_COMPONENT(SpecialButtonHide) {
    t.Field("Button", &SpecialButtonHide::Button);
    t.Field("NS", &SpecialButtonHide::NS);
    t.Field("PromotionalName", &SpecialButtonHide::PromotionalName);
    t.Op("ShowHideButton", &SpecialButtonHide::ShowHideButton);
}
