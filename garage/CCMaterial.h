#pragma once

#include "platform/Component.h"
#include "platform/render/MaterialDesc.h"

namespace eng {
class Renderer;
}

namespace game {

// Swaps a renderer's material for another one when a button asks (BuyBut).
class CCMaterial : public eng::Component {
public:
    eng::Renderer* Obstacles_1 = nullptr;
    eng::MaterialDesc obst_1;

    void BuyBut();
};

} // namespace game
