#pragma once
#include <string>
#include <vector>

#include "garage/Price.h"
#include "platform/Component.h"

namespace game {

// Seeds the save store with the start prices of every car: the car price and
// the first level of each upgrade kind, without touching prices that upgrades
// have raised since.
class PriceList : public eng::Component {
public:
    std::vector<Price> Prices; // entry i belongs to car id i
    // A car table under data/catalog to read `Prices` from when the object is
    // made; empty keeps the prices set in the scene.
    std::string Catalog;

    void Awake() override;
    // Writes every price whose key still reads 0 (Awake runs it once).
    void SeedPrices() const;
};

} // namespace game
