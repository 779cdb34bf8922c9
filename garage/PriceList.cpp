#include "garage/PriceList.h"

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "garage/CarCatalog.h"
#include "platform/Log.h"
#include "platform/Reflect.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

namespace game {

void PriceList::Awake() {
    if (!Catalog.empty()) {
        CarCatalog catalog;
        std::string error;
        if (CarCatalog::Load(gameObject().world().loader().dataDir(), Catalog, catalog, error))
            Prices = std::move(catalog.Prices);
        else
            eng::Log::Error("start prices: " + error); // the scene's own list stays
    }
    // Seeded when the scene's objects are made, so that every start-up of the
    // scene (the garage's price label among them) already reads the prices.
    SeedPrices();
}

void PriceList::SeedPrices() const {
    auto& prefs = core::Prefs();
    for (int i = 0; i < int(Prices.size()); ++i) {
        const Price& p = Prices[size_t(i)];
        if (prefs.GetInt(core::Key("CarPrice", i)) == 0) prefs.SetInt(core::Key("CarPrice", i), p.CarPrice);
        if (prefs.GetInt(core::Key("EnginePrice", i)) == 0) {
            prefs.SetInt(core::Key("EnginePrice", i), p.EnginePrice);
            prefs.SetInt(core::Key("SuspentionPrice", i), p.SuspentionPrice);
            prefs.SetInt(core::Key("WheelsPrice", i), p.WheelsPrice);
            prefs.SetInt(core::Key("AccelPrice", i), p.AccelPrice);
        }
    }
}

} // namespace game

using game::PriceList;
CREST_COMPONENT(PriceList) {
    t.Field("Prices", &PriceList::Prices);
    t.Field("Catalog", &PriceList::Catalog);
}
