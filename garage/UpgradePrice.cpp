#include "garage/UpgradePrice.h"

#include <cmath>
#include <limits>

namespace game {

int NextUpgradePrice(int paid, int newLevel) {
    const float factor = 3.0f - std::pow(1.07f, float(newLevel - 1));
    const float hundreds = std::nearbyint(float(paid) * factor / 100.0f);
    const float price = std::floor(hundreds * 100.0f);
    // 2^31 is the first float past the int range.
    if (!(price < 2147483648.0f)) return std::numeric_limits<int>::max();
    if (price < -2147483648.0f) return std::numeric_limits<int>::min();
    return int(price);
}

} // namespace game
