#pragma once
#include <cstdint>
#include <string>

namespace core {

// Race time t in seconds as "mm:ss:fff", that is "{0:00}:{1:00}:{2:000}" of
//   minutes      = floor(t / 60)
//   seconds      = floor(t - 60 * minutes)
//   milliseconds = floor((t - floor(t)) * 1000)
// each step rounded to 32-bit float, as the game computes it (83.5 -> "01:23:500").
// Fields are zero-padded, wider numbers are written in full, a negative field
// gets a leading minus ("-01:59:500" for -0.5). NaN and infinities give
// "00:00:000".
std::string TimeText(float seconds);

// Number text "n0" of the invariant culture: digit groups of three separated by
// ",", no decimals ("1,234,567"). Fractions are rounded half away from zero on
// the exact binary value (2.5 -> "3", -2.5 -> "-3"), as standard numeric
// formats round, unlike RoundHalfEven; a result of zero never shows a minus
// sign. NaN and infinities give "NaN", "Infinity" and "-Infinity".
std::string NumberText(std::int64_t value);
std::string NumberText(int value);
std::string NumberText(double value);
std::string NumberText(float value);

// Nearest integer with halves to the even neighbour, in 32-bit float
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 0.5 -> 0): the game's rounding for rewards,
// bonuses, prices and distances. Relies on the default rounding mode, which
// nothing in the game changes. NaN gives 0; values beyond the int range are
// clamped to INT_MIN / INT_MAX.
std::int32_t RoundHalfEven(float value);

} // namespace core
