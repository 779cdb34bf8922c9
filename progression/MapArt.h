#pragma once
#include "core/Enums.h"
#include "platform/render/Image.h"

namespace game {

// The level map's section pictures, painted by code: "art/map/<world>" is the
// wide landscape of that world behind its level buttons. A 4:3 or 5:4 window
// gives the map a taller view than the picture: "art/map/<world>/above" and
// "art/map/<world>/below" are the sky over it and the ground under it, painted
// on with the same landscape and kept as short strips that the section
// stretches kMargin high, so the extra rows cost next to no texture memory.
// Over the sky strip "art/map/<world>/sky" is the plain colour it ends in, and
// the ground strip is one colour further down, so that even a portrait
// window's view is landscape from top to bottom.
class MapArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 460;
    static constexpr int kMargin = 160;   // the height each strip is shown at
    // The rows each keeps: the sky holds the sun's glow, the ground under the
    // road is one colour all the way down.
    static constexpr int kSkyRows = 40;
    static constexpr int kGroundRows = 4;

    static eng::Image PaintSection(core::levelNames world);
    // kSkyRows (above) or kGroundRows (below) rows, top to bottom; the last
    // row meets the section's top (above) or the first its bottom (below).
    static eng::Image PaintStrip(core::levelNames world, bool above);
};

} // namespace game
