#pragma once

namespace game {

// The price of the next upgrade level after one was bought for `paid` coins
// and the kind reached `newLevel` (1-10): paid x (3 - 1.07^(newLevel - 1)) / 100
// in 32-bit floats, rounded to the nearest whole number with halves to the even
// neighbour, times 100. Prices therefore stay multiples of 100 and each level
// costs a little less than twice the last. A free level stays free; a result
// beyond the int range is held at the largest price.
int NextUpgradePrice(int paid, int newLevel);

} // namespace game
