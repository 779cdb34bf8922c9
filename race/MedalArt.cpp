/*
 * Paints medal pictures in code, so none has to exist as an image file. A recipe registered at
 * static initialisation turns a name under "art/medals/" into a medal and calls Paint, which picks
 * the metal's three tones and averages many point samples per pixel. Each sample asks Sample for
 * the top-most part at that point, with all sizes taken as fractions of the picture width.
 * PictureOf builds the names that the recipe parses, so the two must agree on the prefix.
 */
#include "race/MedalArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/render/TextureRecipes.h"

namespace game {
namespace {

struct Metal {
    eng::Color light, base, dark;
};

// The grey set after the switch covers a value outside the four cases.
Metal MetalOf(core::NededMedal medal) {
    switch (medal) {
    case core::NededMedal::Bronze: return {{246, 190, 136}, {205, 127, 60}, {128, 72, 32}};
    case core::NededMedal::Silver: return {{246, 248, 252}, {190, 196, 208}, {110, 118, 134}};
    case core::NededMedal::Gold: return {{255, 238, 150}, {244, 188, 44}, {168, 112, 18}};
    case core::NededMedal::Platina: return {{240, 252, 255}, {164, 216, 232}, {70, 126, 156}};
    }
    return {{255, 255, 255}, {200, 200, 200}, {120, 120, 120}};
}

// t is clamped because callers pass sums such as light + 0.3 that can exceed 1. The channel
// difference is computed as int, so mixing downwards works: 200 towards 100 at 0.25 gives 175.
eng::Color Mix(eng::Color a, eng::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Distance from p to the segment ab.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // Projects p onto the line and clamps to the ends, which gives the strap round caps. The ends
    // a and b must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool InsideStar(float x, float y, float cx, float cy, float outer, float inner) {
    // Even-odd test against the ten corners of a five-pointed star, point up.
    std::array<float, 20> pts{};
    for (int i = 0; i < 10; ++i) {
        // Starts at minus 90 degrees, which is up because y grows downwards, and steps 36 degrees.
        // Even corners lie on the outer radius, odd ones on the inner.
        const float a = -1.5707963f + float(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        pts[size_t(2 * i)] = cx + r * std::cos(a);
        pts[size_t(2 * i + 1)] = cy + r * std::sin(a);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const float xi = pts[size_t(2 * i)], yi = pts[size_t(2 * i + 1)];
        const float xj = pts[size_t(2 * j)], yj = pts[size_t(2 * j + 1)];
        // Counts edges crossed by a ray going right from the point. The first test passes only if
        // the edge's ends lie on different sides of y, so yj - yi is never zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// The colour of the top-most part of the medal at one point, or clear.
eng::Color Sample(const Metal& metal, float x, float y) {
    const float w = float(MedalArt::kWidth), h = float(MedalArt::kHeight);
    const float cx = w * 0.5f, cy = h - w * 0.5f, radius = w * 0.44f;
    const float d = std::hypot(x - cx, y - cy);
    // The disc is tested before the ribbon so that it covers the strap ends. Within it the bands
    // go from the outside in, each relying on the larger radii having returned already.
    if (d <= radius) {
        // Light from the top left across the whole disc.
        const float light = ((cx - x) + (cy - y)) / (2.0f * radius) * 0.5f + 0.5f;
        if (d > radius * 0.84f) return Mix(metal.dark, metal.base, light * 1.1f);                // rim
        // The bevel takes the light reversed, so it is brightest at the lower right, where the rim
        // is darkest.
        if (d > radius * 0.76f) return Mix(metal.base, metal.light, 1.0f - light);               // bevel
        if (InsideStar(x, y, cx, cy, radius * 0.56f, radius * 0.23f)) return Mix(metal.base, metal.light, light + 0.3f);
        if (d > radius * 0.70f) return metal.dark;                                               // ring
        return Mix(metal.dark, metal.base, 0.45f + light * 0.6f);                                // face
    }
    // Two straps of ribbon from the top corners to the disc, the right one behind.
    const float strap = w * 0.13f;
    // The foot lies about 0.28 w from the disc centre. With the strap's 0.13 w half-width that
    // makes 0.41 w, inside the 0.44 w radius, so the round cap stays hidden.
    const float topY = 0.0f, footY = cy - radius * 0.6f;
    if (SegmentDistance(x, y, w * 0.22f, topY, cx + w * 0.1f, footY) <= strap) {
        // Compares x with the strap's centre line at this height, giving a white stripe down the
        // middle.
        const bool stripe = std::fabs(x - (w * 0.22f + (cx + w * 0.1f - w * 0.22f) * (y / footY))) < strap * 0.3f;
        return stripe ? eng::Color(250, 250, 250) : eng::Color(210, 52, 56);
    }
    if (SegmentDistance(x, y, w * 0.78f, topY, cx - w * 0.1f, footY) <= strap)
        return eng::Color(40, 86, 178);
    return eng::Color::Clear();
}

[[maybe_unused]] const bool kMedalArt = [] {
    eng::TextureRecipes::Instance().Add("art/medals/", [](std::string_view name) {
        // The part after the prefix must be a medal's enum name; any other yields an empty image.
        auto medal = core::ParseEnum<core::NededMedal>(name.substr(std::string_view("art/medals/").size()));
        return medal ? MedalArt::Paint(*medal) : eng::Image();
    });
    return true;
}();

} // namespace

eng::Image MedalArt::Paint(core::NededMedal medal) {
    const Metal metal = MetalOf(medal);
    eng::Image image(kWidth, kHeight);
    // Four by four samples a pixel keep the round edges smooth.
    constexpr int kSub = 4;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const eng::Color c =
                        Sample(metal, float(x) + (float(sx) + 0.5f) / kSub, float(y) + (float(sy) + 0.5f) / kSub);
                    const float ca = float(c.a) / 255.0f;
                    // Colours are weighted by alpha so that clear samples do not tint the edge.
                    // With 8 of 16 samples opaque, r / a is still the full colour and alpha
                    // becomes 128.
                    r += float(c.r) * ca;
                    g += float(c.g) * ca;
                    b += float(c.b) * ca;
                    a += ca;
                }
            // Skips fully clear pixels, which would otherwise divide by zero below.
            if (a <= 0.0f) continue;
            image.At(x, y) = {std::uint8_t(std::lround(r / a)), std::uint8_t(std::lround(g / a)),
                              std::uint8_t(std::lround(b / a)), std::uint8_t(std::lround(255.0f * a / (kSub * kSub)))};
        }
    return image;
}

std::string MedalArt::PictureOf(core::NededMedal medal) { return "art/medals/" + std::string(core::NameOf(medal)); }

bool MedalArt::FromStored(int stored, core::NededMedal& out) {
    // Stored medals count from 1, so 1 becomes enum value 0 and 4 becomes 3. Anything else,
    // including 0, returns false and leaves out untouched.
    if (stored < 1 || stored > 4) return false;
    out = core::NededMedal(stored - 1);
    return true;
}

} // namespace game
