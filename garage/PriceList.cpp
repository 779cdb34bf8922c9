#include "garage/PriceList.h"

#include "core/SaveKeys.h"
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
        using core::keys::UpgradeKind;
        if (core::keys::CarPrice(i, prefs) == 0) core::keys::SetCarPrice(i, p.CarPrice, prefs);
        if (core::keys::UpgradePrice(i, UpgradeKind::Engine, prefs) == 0) {
            core::keys::SetUpgradePrice(i, UpgradeKind::Engine, p.EnginePrice, prefs);
            core::keys::SetUpgradePrice(i, UpgradeKind::Suspention, p.SuspentionPrice, prefs);
            core::keys::SetUpgradePrice(i, UpgradeKind::Wheels, p.WheelsPrice, prefs);
            core::keys::SetUpgradePrice(i, UpgradeKind::Accel, p.AccelPrice, prefs);
        }
    }
}

} // namespace game

using game::PriceList;
CREST_COMPONENT(PriceList) {
    t.Field("Prices", &PriceList::Prices);
    t.Field("Catalog", &PriceList::Catalog);
}
