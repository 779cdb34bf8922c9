/*
 * Shows one of a car's extra decal objects by a number read from the store at start. With a
 * NavigationS in the scene the number belongs to the car on view, otherwise to the saved current
 * car.
 */
#include "garage/DecalSpecial.h"

#include "core/SaveKeys.h"
#include "garage/NavigationS.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

DecalSpecial* DecalSpecial::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<DecalSpecial>(true);
}

void DecalSpecial::Start() {
    const NavigationS* nav = NavigationS::Find();
    if (nav) inMenu = true;
    // inMenu may be set beforehand, so `nav` is tested again before use.
    CurrentCar = inMenu && nav ? nav->CurrentViewCar : core::keys::CurrentCar();
    SpecDecNum = core::Prefs().GetInt(core::keys::kSpecialDecal.Of(CurrentCar));
    CheckSpecialDecal(SpecDecNum);
}

void DecalSpecial::CheckSpecialDecal(int sdn) {
    // Empty slots are skipped but keep their number: in a list of A, nothing, B, number 2 shows B.
    for (std::size_t i = 0; i < SpecialDecal.size(); ++i)
        if (SpecialDecal[i]) SpecialDecal[i]->SetActive(int(i) == sdn);
}

} // namespace game

using game::DecalSpecial;
CREST_COMPONENT(DecalSpecial) {
    t.Field("inMenu", &DecalSpecial::inMenu);
    t.Field("SpecialDecal", &DecalSpecial::SpecialDecal);
    t.Field("SpecDecNum", &DecalSpecial::SpecDecNum);
    t.Field("CurrentCar", &DecalSpecial::CurrentCar);
    t.Op("CheckSpecialDecal", &DecalSpecial::CheckSpecialDecal);
}
