#pragma once
#include "core/Enums.h"
#include "platform/render/Image.h"

namespace game {

// The level map's section pictures, painted by code: "art/map/<world>" is the
// wide landscape of that world behind its level buttons.
class MapArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 460;

    static eng::Image PaintSection(core::levelNames world);
};

} // namespace game
