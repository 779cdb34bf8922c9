#pragma once
#include <vector>

#include "platform/Component.h"

namespace game {

// The rim catalogue of the garage, indexed by rim id: what each rim model
// costs. The rims' bonuses are in the vinyl catalogue's RimMultip.
class MaterialBase : public eng::Component {
public:
    std::vector<int> RimPrice;

    // The price of a rim; an id outside the list costs nothing and is never sold.
    int Price(int rimId) const;
    bool Has(int rimId) const { return rimId >= 0 && rimId < int(RimPrice.size()); }

    // The catalogue of the running scene, if it has one.
    static MaterialBase* Find();
};

} // namespace game
