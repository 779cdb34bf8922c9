#pragma once
#include "platform/Component.h"

namespace eng {
class Renderer;
}

namespace game {

// Running water: every frame the renderer's texture "_Texture" slides along v
// by `speed` per second of game time (a pause holds it). Also paints the
// repeating water, waterfall and cloud pictures ("art/scroll/<Name>") that
// the scrolling props draw with.
class WaterFall : public eng::Component {
public:
    float speed = 0.1f;
    eng::Renderer* RenderMat = nullptr;  // the own renderer when unset

    void Start() override;
    void Update() override;
};

} // namespace game
