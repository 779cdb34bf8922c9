#pragma once
#include "platform/Component.h"

namespace eng {
class Renderer;
}

namespace game {

// Shifts a repeating grass or rock picture once at the start, so that
// neighbouring copies of one prop do not show the same pattern.
class GrassMaterialOffset : public eng::Component {
public:
    float OffsetX = 0.0f, OffsetY = 0.0f;
    eng::Renderer* Mat = nullptr;  // the own renderer when unset

    void Start() override;
};

} // namespace game
