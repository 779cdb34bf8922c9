#pragma once
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace game {

// The vinyl pictures, painted by code: white shapes on a clear ground, which
// the car's paint materials tint with the vinyl colour and stretch over each
// painted part, so the part's own outline clips them. A roof vinyl fills the
// upper band of the picture (the roof line of every model), a side vinyl the
// middle band (the doors). Design 0 is the plain car. Textures are named
// "vinyl/top/N" and "vinyl/side/N" and painted on first use.
class VinylArt {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;
    static constexpr int kRoofDesigns = 24;  // 1..23, and 0 plain
    static constexpr int kSideDesigns = 24;
    // The bands of the picture, as fractions of its height from the top.
    static constexpr float kRoofTop = 0.0f, kRoofBottom = 0.33f;
    static constexpr float kSideTop = 0.40f, kSideBottom = 0.80f;

    static eng::Image Paint(bool roof, int design);
    static std::string TextureName(bool roof, int design);
    // The design's name for people (tests, tools): "flames", "checkers", ...
    static std::string_view DesignName(bool roof, int design);
};

} // namespace game
