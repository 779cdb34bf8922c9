#include "progression/CarDependIcons.h"

#include "platform/Reflect.h"
#include "platform/ui/UIImage.h"

namespace game {

void CarDependIcons::Start() { turnOffIcons(); }

void CarDependIcons::turnOffIcons() {
    if (CarIcon0) CarIcon0->SetActive(false);
    if (CarIcon1) CarIcon1->SetActive(false);
}

void CarDependIcons::ShowIcon(eng::GameObject* icon, int carId) {
    if (!icon) return;
    // A car without a picture hides its icon rather than showing a stale one.
    bool known = carId >= 0 && carId < int(CarIcons.size());
    if (known)
        if (auto* image = icon->GetComponent<eng::UIImage>()) image->sprite = CarIcons[size_t(carId)];
    icon->SetActive(known);
}

void CarDependIcons::UpdateIcons(int icon0, int icon1, bool twocars) {
    ShowIcon(CarIcon0, icon0);
    if (twocars)
        ShowIcon(CarIcon1, icon1);
    else if (CarIcon1)
        CarIcon1->SetActive(false);
}

} // namespace game

using game::CarDependIcons;
CREST_COMPONENT(CarDependIcons) {
    t.Field("CarIcons", &CarDependIcons::CarIcons);
    t.Field("CarIcon0", &CarDependIcons::CarIcon0);
    t.Field("CarIcon1", &CarDependIcons::CarIcon1);
    t.Op("turnOffIcons", &CarDependIcons::turnOffIcons);
}
