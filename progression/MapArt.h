#pragma once
#include "core/Enums.h"
#include "platform/render/Image.h"

namespace game {

// The level map's section pictures, painted by code: "art/map/<world>" is the
// wide landscape of that world behind its level buttons. The buttons stand in
// a band of kHeight rows; the picture has kMargin rows more sky above it and
// ground below it, so that the taller map view of a 4:3 or 5:4 window shows
// landscape where it would otherwise show the panel behind.
class MapArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 460;
    static constexpr int kMargin = 160;

    static eng::Image PaintSection(core::levelNames world);
};

} // namespace game
