#include "garage/RimsPriceUpd.h"

#include <string>

#include "garage/DecalBase.h"
#include "garage/MaterialBase.h"
#include "platform/Reflect.h"
#include "platform/ui/Text.h"

namespace game {

void RimsPriceUpd::Awake() {
    if (!MB) MB = MaterialBase::Find();
    if (!DB) DB = DecalBase::Find();
}

void RimsPriceUpd::TopPriceUpdate(int TopID) {
    if (TopPrice && DB) TopPrice->text = std::to_string(DB->Price(true, TopID));
}

void RimsPriceUpd::SidePriceUpdate(int SideID) {
    if (SidePrice && DB) SidePrice->text = std::to_string(DB->Price(false, SideID));
}

void RimsPriceUpd::RimPriceUpdate(int RimID) {
    if (RimPrice && MB) RimPrice->text = std::to_string(MB->Price(RimID));
}

} // namespace game

using game::RimsPriceUpd;
CREST_COMPONENT(RimsPriceUpd) {
    t.Field("RimPrice", &RimsPriceUpd::RimPrice);
    t.Field("SidePrice", &RimsPriceUpd::SidePrice);
    t.Field("TopPrice", &RimsPriceUpd::TopPrice);
    t.Field("MB", &RimsPriceUpd::MB);
    t.Field("DB", &RimsPriceUpd::DB);
    t.Op("TopPriceUpdate", &RimsPriceUpd::TopPriceUpdate);
    t.Op("SidePriceUpdate", &RimsPriceUpd::SidePriceUpdate);
    t.Op("RimPriceUpdate", &RimsPriceUpd::RimPriceUpdate);
}
