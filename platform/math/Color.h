#pragma once
#include <cstdint>
#include <string_view>

#include "platform/math/Mathf.h"

namespace eng {

// An 8-bit RGBA colour (what SDL draws with), with float helpers for blending
// and for data written as 0..1 values.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
    }
    static constexpr Color FromFloat(float r, float g, float b, float a = 1.0f) {
        return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    }
    // 0xRRGGBB or 0xRRGGBBAA (set hasAlpha for the latter).
    static constexpr Color FromHex(std::uint32_t v, bool hasAlpha = false) {
        if (hasAlpha)
            return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
        return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false and `out` unchanged on bad text.
    static bool Parse(std::string_view text, Color& out);

    constexpr float R() const { return r / 255.0f; }
    constexpr float G() const { return g / 255.0f; }
    constexpr float B() const { return b / 255.0f; }
    constexpr float A() const { return a / 255.0f; }

    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr Color WithAlphaF(float alpha) const { return {r, g, b, ToByte(alpha)}; }
    // Component-wise product: the tint of a material or image over vertex colours.
    constexpr Color operator*(Color o) const {
        return {Mul(r, o.r), Mul(g, o.g), Mul(b, o.b), Mul(a, o.a)};
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {255, 0, 0, 255}; }
    static constexpr Color Green() { return {0, 255, 0, 255}; }
    static constexpr Color Blue() { return {0, 0, 255, 255}; }
    static constexpr Color Yellow() { return {255, 235, 4, 255}; }
    static constexpr Color Gray() { return {128, 128, 128, 255}; }

private:
    static constexpr std::uint8_t Mul(std::uint8_t x, std::uint8_t y) {
        // Exact rounding of x*y/255.
        unsigned t = unsigned(x) * unsigned(y) + 128u;
        return std::uint8_t((t + (t >> 8)) >> 8);
    }
};

constexpr Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    auto l = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(x + (float(y) - float(x)) * t + 0.5f);
    };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

} // namespace eng
