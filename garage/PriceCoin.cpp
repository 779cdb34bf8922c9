#include "garage/PriceCoin.h"

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"

namespace game {

void PriceCoin::LateUpdate() {
    if (!Price) return;
    const bool priced = !Price->text.empty() && Price->text != "0";
    if (Coin && Coin->activeSelf() != priced) Coin->SetActive(priced);
    eng::GameObject& label = Price->gameObject();
    if (label.activeSelf() != priced) label.SetActive(priced);
}

} // namespace game

using game::PriceCoin;
CREST_COMPONENT(PriceCoin) {
    t.Field("Price", &PriceCoin::Price);
    t.Field("Coin", &PriceCoin::Coin);
}
