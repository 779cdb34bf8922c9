#pragma once
#include <string_view>

#include "platform/render/Image.h"

namespace game {

// Pictures of the kinds of objects a daily mission asks to break, painted for
// the board ("art/daily/Gates", "art/daily/Copter"), and a picture per mission
// kind for terms that name nothing to show ("art/daily/Flag", "CoinStack", "Fuel"...);
// the board's car and world pictures are the garage's and the map's own.
class DailyMissionArt {
public:
    static constexpr int kSize = 96;
    // Empty for a name it does not paint.
    static eng::Image Paint(std::string_view kind);
};

} // namespace game
