#include "core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

// Forces a value through a 32-bit float store, so that a compiler allowed to
// fuse a multiply and a subtract (FMA targets) still rounds each step like the game.
float asFloat(float value) {
    volatile float stored = value;
    return stored;
}

// Converts an integral float without undefined behaviour for any input.
std::int64_t toInt64(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0f) return std::numeric_limits<std::int64_t>::max();
    if (value < -9223372036854775808.0f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

void appendPadded(std::string& out, std::int64_t value, int width) {
    char digits[24];
    const bool negative = value < 0;
    // Magnitude as unsigned so that INT64_MIN is safe.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    const int count = static_cast<int>(result.ptr - digits);
    if (negative) out.push_back('-');
    for (int i = count; i < width; ++i) out.push_back('0');
    out.append(digits, static_cast<std::size_t>(count));
}

// Groups a run of decimal digits by three with ",".
std::string grouped(bool negative, const char* digits, std::size_t count) {
    std::string out;
    out.reserve(count + count / 3 + 1);
    if (negative) out.push_back('-');
    for (std::size_t i = 0; i < count; ++i) {
        if (i != 0 && (count - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace

std::string TimeText(float seconds) {
    if (!std::isfinite(seconds)) return "00:00:000";
    const float minutes = std::floor(asFloat(seconds / 60.0f));
    const float wholeSeconds = std::floor(asFloat(seconds - asFloat(60.0f * minutes)));
    const float millis = std::floor(asFloat(asFloat(seconds - std::floor(seconds)) * 1000.0f));
    std::string out;
    out.reserve(12);
    appendPadded(out, toInt64(minutes), 2);
    out.push_back(':');
    appendPadded(out, toInt64(wholeSeconds), 2);
    out.push_back(':');
    appendPadded(out, toInt64(millis), 3);
    return out;
}

std::string NumberText(std::int64_t value) {
    char digits[24];
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
    return grouped(negative, digits, static_cast<std::size_t>(result.ptr - digits));
}

std::string NumberText(int value) { return NumberText(static_cast<std::int64_t>(value)); }

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // std::round works on the exact value and sends halves away from zero.
    const double rounded = std::round(value);
    if (rounded == 0.0) return "0";
    const double magnitude = std::fabs(rounded);
    char digits[320]; // the largest double has 309 integer digits
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, 0);
    return grouped(rounded < 0, digits, static_cast<std::size_t>(result.ptr - digits));
}

std::string NumberText(float value) { return NumberText(static_cast<double>(value)); }

std::int32_t RoundHalfEven(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = std::nearbyint(value);
    if (rounded >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

} // namespace core
