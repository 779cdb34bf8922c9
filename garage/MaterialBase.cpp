/*
 * Sizes the rim materials to the price list and looks up prices and the scene's catalogue.
 */
#include "garage/MaterialBase.h"

#include "platform/Reflect.h"
#include "platform/World.h"

namespace game {

void MaterialBase::Awake() {
    // One material per rim of the list.
    RimMat.resize(RimPrice.size());
    // Both lists now match RimPrice, so an id that passes Has fits all three.
    RimMat2.resize(RimPrice.size());
}

int MaterialBase::Price(int rimId) const { return Has(rimId) ? RimPrice[std::size_t(rimId)] : 0; }

MaterialBase* MaterialBase::Find() {
    if (!eng::World::HasCurrent()) return nullptr;
    return eng::World::Current().FindObjectOfType<MaterialBase>(true);
}

} // namespace game

using game::MaterialBase;
CREST_COMPONENT(MaterialBase) { t.Field("RimPrice", &MaterialBase::RimPrice); }
