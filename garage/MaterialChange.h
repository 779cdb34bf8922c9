#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace eng {
class Renderer;
}

namespace game {

// A stand-alone paint of one or two renderers from five colours of its own
// (red, yellow, green, blue, pink), kept on them every physics step.
class MaterialChange : public eng::Component {
public:
    int CarColor = 0;
    int CarColor2 = 0;
    eng::Renderer* M1 = nullptr;
    eng::Renderer* M2 = nullptr;
    bool TwoColors = false;
    std::vector<eng::Color> Colors;

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
