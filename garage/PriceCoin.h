#pragma once
#include "platform/Component.h"

namespace eng {
class Text;
}

namespace game {

// Keeps a buy button's coin and price together: with no price to show (the
// item worn already leaves the label empty, a free one reads "0") the coin and
// the price hide, and the button reads just its label.
class PriceCoin : public eng::Component {
public:
    eng::Text* Price = nullptr;
    eng::GameObject* Coin = nullptr;

    void LateUpdate() override;
};

} // namespace game
