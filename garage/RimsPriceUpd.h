#pragma once

#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

class DecalBase;
class MaterialBase;

// The price labels of the vinyl and rim panels: the price of the item being
// looked at, as a plain number.
class RimsPriceUpd : public eng::Component {
public:
    eng::Text* RimPrice = nullptr;
    eng::Text* SidePrice = nullptr;
    eng::Text* TopPrice = nullptr;
    MaterialBase* MB = nullptr;
    DecalBase* DB = nullptr;

    void Awake() override;
    void TopPriceUpdate(int TopID);
    void SidePriceUpdate(int SideID);
    void RimPriceUpdate(int RimID);
};

} // namespace game
