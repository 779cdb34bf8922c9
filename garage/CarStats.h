#pragma once
#include <vector>

#include "platform/Component.h"

namespace eng {
class LocalizedText;
class UIImage;
} // namespace eng

namespace game {

// The card beside the showroom car: the class (car group) the car belongs to
// and what its ranges in the upgrade table and its bought levels make of it,
// per upgrade kind a value and a bar. The bar is measured against the best
// any car of the table reaches fully upgraded, so cars compare at a glance;
// a faint part shows how far this car's own upgrades can take it. The garage
// refreshes it with the price labels, on every change of car and purchase.
class CarStats : public eng::Component {
public:
    eng::LocalizedText* ClassName = nullptr;   // phrase "CarClass" + group id
    // One entry per upgrade kind, in the panel's order (engine, acceleration,
    // suspension, wheels); missing entries are skipped.
    std::vector<eng::LocalizedText*> Values;
    std::vector<eng::UIImage*> Bars;           // the car as it is
    std::vector<eng::UIImage*> Reach;          // the car fully upgraded

    void Refresh(int carId, int groupId);
};

} // namespace game
