#pragma once
#include <string>

#include "core/Enums.h"
#include "platform/render/Image.h"

namespace game {

// The medal pictures of the result screen and the map buttons, painted by
// code: a disc in the grade's metal with a rim, a ring and a star, hanging
// from a two-coloured ribbon. "art/medals/Gold" names the gold one.
class MedalArt {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 160;

    static eng::Image Paint(core::NededMedal medal);
    // The picture name of a grade.
    static std::string PictureOf(core::NededMedal medal);
    // The grade stored as `MedalLevel` + level (1 bronze ... 4 platina); 0 and
    // anything else out of range mean no medal and return false.
    static bool FromStored(int stored, core::NededMedal& out);
};

} // namespace game
