#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace game {

// The rim catalogue of the garage, indexed by rim id: what each rim model
// costs, and the rim materials the wheels of the showroom car are drawn with
// (part 1, part 2, and the centre disc in the colour of whatever part 2 was
// coloured last). The rims' bonuses are in the vinyl catalogue's RimMultip.
class MaterialBase : public eng::Component {
public:
    std::vector<int> RimPrice;
    std::vector<eng::Material> RimMat;
    std::vector<eng::Material> RimMat2;
    eng::Material MainDisk;

    void Awake() override;

    // The price of a rim; an id outside the list costs nothing and is never sold.
    int Price(int rimId) const;
    bool Has(int rimId) const { return rimId >= 0 && rimId < int(RimPrice.size()); }

    // The catalogue of the running scene, if it has one.
    static MaterialBase* Find();
};

} // namespace game
