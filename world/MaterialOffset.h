#pragma once
#include "platform/Component.h"

namespace eng {
class Renderer;
}

namespace game {

// Shifts the picture "_Main" of one material of a renderer once at the start
// (a designer's fine placement of a repeating texture). Renderers here carry
// one material, number 0; another number is reported and changes nothing.
class MaterialOffset : public eng::Component {
public:
    eng::Renderer* Mat = nullptr;  // the own renderer when unset
    int MatNum = 0;
    float Offset_x = 0.0f, Offset_y = 0.0f;

    void Start() override;
};

} // namespace game
