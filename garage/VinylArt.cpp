#include "garage/VinylArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/render/TextureRecipes.h"

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr float kRoofTop = VinylArt::kRoofTop, kRoofBottom = VinylArt::kRoofBottom;
constexpr float kSideTop = VinylArt::kSideTop, kSideBottom = VinylArt::kSideBottom;

float Fract(float x) { return x - std::floor(x); }

float Hash(int x, int y, int seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise in 0..1 over a lattice of `cells` per unit.
float Noise(float x, float y, int seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

bool InStar(float x, float y, float r) {
    // Five points: inside when the radius at this angle is within the star's outline.
    float a = std::atan2(y, x) + kPi / 2;
    float d = std::sqrt(x * x + y * y);
    float k = std::fmod(a + 4 * kPi, 2 * kPi / 5) / (2 * kPi / 5); // 0..1 within one point
    float edge = r * (0.45f + 0.55f * std::fabs(1 - 2 * k));
    return d < edge;
}

// A seven-segment digit in the box (0..1, 0..1), y down.
bool InDigit(int digit, float x, float y) {
    static constexpr std::array<std::uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (x < 0 || x > 1 || y < 0 || y > 1) return false;
    const std::uint8_t on = kSegments[std::size_t(digit % 10)];
    const float t = 0.18f;
    auto h = [&](float cy) { return std::fabs(y - cy) < t / 2 && x > t / 2 && x < 1 - t / 2; };
    auto v = [&](float x0, float y0, float y1) { return std::fabs(x - x0) < t / 2 && y > y0 && y < y1; };
    return ((on & 0x01) && h(t / 2)) || ((on & 0x02) && v(1 - t / 2, t / 2, 0.5f)) ||
           ((on & 0x04) && v(1 - t / 2, 0.5f, 1 - t / 2)) || ((on & 0x08) && h(1 - t / 2)) ||
           ((on & 0x10) && v(t / 2, 0.5f, 1 - t / 2)) || ((on & 0x20) && v(t / 2, t / 2, 0.5f)) ||
           ((on & 0x40) && h(0.5f));
}

// A race number: a disc with two digits cut out, at band position cx.
float RaceNumber(float u, float v, float cx, int number, float aspect) {
    float dx = (u - cx) * aspect, dy = v - 0.5f;
    if (dx * dx + dy * dy > 0.45f * 0.45f) return 0.0f;
    float x = dx / 0.5f + 0.5f, y = dy / 0.62f + 0.5f; // digit space
    bool tens = InDigit(number / 10, (x - 0.12f) / 0.36f, (y - 0.2f) / 0.6f);
    bool ones = InDigit(number % 10, (x - 0.54f) / 0.36f, (y - 0.2f) / 0.6f);
    return tens || ones ? 0.0f : 1.0f;
}

struct Design {
    const char* name;
    // Coverage 0..1 at band coordinates: u along the car (0 rear, 1 front), v down the band.
    float (*cover)(float u, float v, int variant);
};

float B(bool b) { return b ? 1.0f : 0.0f; }

constexpr Design kDesigns[] = {
    {"plain", [](float, float, int) { return 0.0f; }},
    {"twin stripes", [](float, float v, int) { return B(std::fabs(v - 0.3f) < 0.1f || std::fabs(v - 0.7f) < 0.1f); }},
    {"wide stripe", [](float, float v, int) { return B(std::fabs(v - 0.5f) < 0.24f); }},
    {"pinstripes", [](float, float v, int) { return B(Fract(v * 4.0f) < 0.18f); }},
    {"checkers", [](float u, float v, int k) {
         int n = 20 + 4 * k;
         return B(((int(u * float(n)) + int(v * 3.0f)) & 1) == 0);
     }},
    {"flames", [](float u, float v, int) {
         // Tongues licking back from the front, longest at the nose.
         float len = 0.75f * (0.45f + 0.55f * std::fabs(std::sin(v * kPi * 3.0f + 0.6f)));
         float edge = 1.0f - len - 0.06f * std::sin(v * 40.0f);
         return B(u > edge);
     }},
    {"stars", [](float u, float v, int) {
         float cell = Fract(u * 9.0f) - 0.5f;
         return B(InStar(cell * 2.2f, (v - 0.5f) * 2.0f, 0.8f));
     }},
    {"lightning", [](float u, float v, int) {
         // A bolt zigzagging along the car.
         float w = Fract(u * 3.0f);
         float centre = w < 0.5f ? 0.15f + 1.4f * w : 0.85f - 1.4f * (w - 0.5f);
         return B(std::fabs(v - centre) < 0.16f - 0.05f * std::fabs(w - 0.5f));
     }},
    {"tribal", [](float u, float v, int) {
         float s = std::sin(u * kPi * 8.0f);
         float spike = std::pow(std::fabs(std::sin(u * kPi * 16.0f)), 6.0f) * 0.3f;
         return B(std::fabs(v - 0.5f - 0.22f * s) < 0.12f + spike);
     }},
    {"camouflage", [](float u, float v, int k) {
         float n = Noise(u * 14.0f, v * 3.0f, 7 + k) * 0.65f + Noise(u * 28.0f, v * 6.0f, 19 + k) * 0.35f;
         return n > 0.72f ? 1.0f : n > 0.5f ? 0.55f : 0.0f;
     }},
    {"dots", [](float u, float v, int) {
         float x = Fract(u * 16.0f) - 0.5f, y = Fract(v * 2.0f) - 0.5f;
         return B(x * x + y * y < 0.09f);
     }},
    {"chevrons", [](float u, float v, int) { return B(Fract(u * 10.0f + std::fabs(v - 0.5f) * 1.2f) < 0.4f); }},
    {"zigzag", [](float u, float v, int) {
         float tri = std::fabs(Fract(u * 12.0f) - 0.5f) * 2.0f;
         return B(std::fabs(v - (0.2f + 0.6f * tri)) < 0.14f);
     }},
    {"race number", [](float u, float v, int k) {
         return std::max(RaceNumber(u, v, 0.5f, k == 0 ? 23 : 7 + 35 * k, 6.0f), B(std::fabs(v - 0.5f) < 0.07f && std::fabs(u - 0.5f) > 0.11f));
     }},
    {"fade", [](float u, float, int) { return std::clamp((u - 0.35f) / 0.6f, 0.0f, 1.0f); }},
    {"scales", [](float u, float v, int) {
         float x = Fract(u * 14.0f) - 0.5f, y = Fract(v * 2.0f) - 0.1f;
         float d = std::sqrt(x * x + y * y);
         return B(d < 0.5f && d > 0.38f);
     }},
    {"honeycomb", [](float u, float v, int) {
         float x = u * 22.0f, y = v * 2.6f;
         float row = std::floor(y);
         x += std::fmod(row, 2.0f) * 0.5f;
         float fx = Fract(x) - 0.5f, fy = Fract(y) - 0.5f;
         float d = std::max(std::fabs(fx) * 1.15f + std::fabs(fy) * 0.55f, std::fabs(fy));
         return B(d > 0.38f);
     }},
    {"waves", [](float u, float v, int) {
         float a = std::sin(u * kPi * 10.0f) * 0.18f;
         return B(std::fabs(v - 0.33f - a) < 0.08f || std::fabs(v - 0.67f + a) < 0.08f);
     }},
    {"tiger", [](float u, float v, int) {
         float warp = Noise(u * 10.0f, v * 2.0f, 31) * 0.8f;
         float stripe = Fract(u * 11.0f + warp + v * 0.35f);
         float taper = 0.32f * (1.0f - std::fabs(v - 0.5f) * 1.4f);
         return B(stripe < taper);
     }},
    {"barcode", [](float u, float, int) {
         int bar = int(u * 70.0f);
         return B(u > 0.3f && u < 0.7f && Hash(bar, 1, 5) > 0.45f);
     }},
    {"arrows", [](float u, float v, int) {
         float x = Fract(u * 7.0f), y = std::fabs(v - 0.5f);
         return B((x > 0.2f + y && x < 0.48f + y) || (y < 0.12f && x < 0.3f));
     }},
    {"circuit", [](float u, float v, int) {
         int lane = int(v * 4.0f);
         float lv = Fract(v * 4.0f);
         bool trace = lv > 0.42f && lv < 0.58f && Hash(int(u * 12.0f), lane, 3) > 0.3f;
         float pad = Fract(u * 12.0f) - 0.5f;
         bool node = (pad * pad * 9.0f + (lv - 0.5f) * (lv - 0.5f)) < 0.05f;
         return B(trace || node);
     }},
    {"splatter", [](float u, float v, int) {
         float best = 0.0f;
         for (int i = 0; i < 14; ++i) {
             float cx = Hash(i, 0, 11), cy = 0.2f + 0.6f * Hash(i, 1, 11), r = 0.03f + 0.05f * Hash(i, 2, 11);
             float dx = (u - cx) * 5.0f, dy = (v - cy) * 0.6f;
             float wobble = 1.0f + 0.25f * std::sin(std::atan2(dy, dx) * 7.0f + float(i));
             if (std::sqrt(dx * dx + dy * dy) < r * 2.2f * wobble) best = 1.0f;
         }
         return best;
     }},
    {"racing number", [](float u, float v, int) { return RaceNumber(u, v, 0.62f, 7, 5.0f); }},
};
static_assert(std::size(kDesigns) == std::size_t(VinylArt::kRoofDesigns));

[[maybe_unused]] const bool kVinylRecipes = [] {
    for (bool roof : {true, false}) {
        std::string prefix = roof ? "vinyl/top/" : "vinyl/side/";
        eng::TextureRecipes::Instance().Add(prefix, [roof, prefix](std::string_view name) {
            int design = 0;
            for (char c : name.substr(prefix.size())) {
                if (c < '0' || c > '9') return eng::Image();
                design = design * 10 + (c - '0');
                if (design > 1000) return eng::Image();
            }
            return VinylArt::Paint(roof, design);
        });
    }
    return true;
}();

} // namespace

std::string VinylArt::TextureName(bool roof, int design) {
    return std::string(roof ? "vinyl/top/" : "vinyl/side/") + std::to_string(design);
}

std::string_view VinylArt::DesignName(bool, int design) {
    if (design < 0 || design >= int(std::size(kDesigns))) return "";
    return kDesigns[std::size_t(design)].name;
}

eng::Image VinylArt::Paint(bool roof, int design) {
    eng::Image image(kWidth, kHeight, eng::Color::Clear());
    if (design <= 0 || design >= int(std::size(kDesigns))) return image;
    const Design& d = kDesigns[std::size_t(design)];
    const float top = roof ? kRoofTop : kSideTop, bottom = roof ? kRoofBottom : kSideBottom;
    const int variant = roof ? 0 : 1;
    const int y0 = int(top * kHeight), y1 = int(bottom * kHeight);
    // Four samples a pixel smooth the edges.
    static constexpr float kSub[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float sum = 0.0f;
            for (const auto& s : kSub) {
                float u = (float(x) + s[0]) / kWidth;
                float v = (float(y) + s[1] - float(y0)) / float(y1 - y0);
                sum += d.cover(u, v, variant);
            }
            const auto alpha = std::uint8_t(std::lround(std::clamp(sum / 4.0f, 0.0f, 1.0f) * 255.0f));
            if (alpha) image.At(x, y) = eng::Color(255, 255, 255, alpha);
        }
    return image;
}

} // namespace game
