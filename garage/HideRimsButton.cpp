/*
 * Sets the rim button's active state each frame from the car in view and its ownership.
 */
#include "garage/HideRimsButton.h"

#include <algorithm>

#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace game {

void HideRimsButton::Update() {
    if (!Button) return;
    // Looked up once and kept; until one is found the button stays as it is.
    if (!NS) NS = NavigationS::Find();
    if (!NS) return;
    const bool excluded = std::find(CarID.begin(), CarID.end(), NS->CurrentViewCar) != CarID.end();
    const bool show = !excluded && NS->ShownCarOwned();
    if (Button->activeSelf() != show) Button->SetActive(show);
}

} // namespace game

using game::HideRimsButton;
CREST_COMPONENT(HideRimsButton) {
    t.Field("CarID", &HideRimsButton::CarID);
    t.Field("Button", &HideRimsButton::Button);
    t.Field("NS", &HideRimsButton::NS);
}
