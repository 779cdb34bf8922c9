#pragma once
#include "platform/Component.h"

namespace eng {
class Renderer;
}

namespace game {

// Slowly drifting clouds or grass: every frame the main texture moves on by
// a fixed step along u. The position wraps after a whole tile, which looks
// the same and keeps the float exact however long the scene runs.
class OffsetTexture : public eng::Component {
public:
    static constexpr float kStep = 0.00025f;

    eng::Renderer* Mat = nullptr;  // the own renderer when unset
    float xxx = 0.0f;

    void Start() override;
    void Update() override;
};

} // namespace game
