#include "platform/FieldLimits.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

std::string Number(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// The first number outside [min, max], if any.
const nlohmann::json* FirstOutside(const nlohmann::json& value, double min, double max) {
    if (value.is_number()) {
        const double v = value.get<double>();
        return std::isfinite(v) && v >= min && v <= max ? nullptr : &value;
    }
    if (value.is_array() || value.is_object())
        for (const auto& item : value)
            if (const nlohmann::json* bad = FirstOutside(item, min, max)) return bad;
    return nullptr;
}

} // namespace

bool WithinLimits(const nlohmann::json& value, const FieldLimits& limits, std::string& err) {
    const nlohmann::json* bad = FirstOutside(value, limits.min, limits.max);
    if (!bad) return true;
    err = Number(bad->get<double>()) + " is out of range (" + Number(limits.min) + " to " + Number(limits.max) + ")";
    return false;
}

bool FitsFloat(const nlohmann::json& value, std::string& err) {
    constexpr double kMax = std::numeric_limits<float>::max();
    const nlohmann::json* bad = FirstOutside(value, -kMax, kMax);
    if (!bad) return true;
    err = Number(bad->get<double>()) + " is not a usable number (too large for the engine)";
    return false;
}

} // namespace eng
