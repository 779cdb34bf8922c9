#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The range of numbers scene data may give a field. Counts and densities that
// size what a scene builds declare one with the field, so a typo such as a
// density of 1e9 is an error naming the file and field instead of an attempt
// to build a billion things; positions and sizes get kCoordinates by default.
struct FieldLimits {
    double min = 0.0;
    double max = 0.0;
};

// Metres from the origin. The physics and the renderer work in 32-bit floats;
// far beyond this a car's position has no centimetres left, and at about 1e38
// it is no number at all.
inline constexpr double kMaxCoordinate = 1.0e6;
inline constexpr FieldLimits kCoordinates{-kMaxCoordinate, kMaxCoordinate};

// Checks every number in `value` (a number, or numbers in lists and objects at
// any depth) against `limits`; false with the reason in `err`.
bool WithinLimits(const nlohmann::json& value, const FieldLimits& limits, std::string& err);

// Every number in scene data must fit a 32-bit float: a larger one would turn
// into infinity on its way in.
bool FitsFloat(const nlohmann::json& value, std::string& err);

} // namespace eng
