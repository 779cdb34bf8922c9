#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace game {

// Gives its object's renderer a colour drawn at random from its own list, on a
// private copy of the material (props in many colours from one model).
class ColorChanger : public eng::Component {
public:
    eng::Material Mat;
    std::vector<eng::Color> Colors;

    void Start() override;
};

} // namespace game
