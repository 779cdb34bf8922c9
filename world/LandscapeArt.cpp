#include "world/LandscapeArt.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace game {
namespace {
using eng::Color;

Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return Color(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

// Source-over blend of c with coverage `cov` onto the pixel.
void Blend(Color& dst, Color c, float cov) {
    float a = std::clamp(cov * c.A(), 0.0f, 1.0f);
    dst = Mix(dst, Color(c.r, c.g, c.b, 255), a);
}

struct Rng {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float((s >> 8) & 0xFFFFFF) / float(0xFFFFFF);
    }
};

// A ridge line: a few octaves of sines with random phases.
struct Ridge {
    float base, amp;
    float phase[4];
    float freq[4];
    float At(float x) const {
        float y = 0.0f, w = 1.0f, sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
            y += w * std::sin(x * freq[i] + phase[i]);
            sum += w;
            w *= 0.5f;
        }
        return base - amp * y / sum;
    }
};

Ridge MakeRidge(Rng& r, float base, float amp, float f0) {
    Ridge g{base, amp, {}, {}};
    for (int i = 0; i < 4; ++i) {
        g.phase[i] = r.Next() * 6.283f;
        g.freq[i] = f0 * float(1 << i) * (0.8f + 0.4f * r.Next());
    }
    return g;
}

// Fills everything below the curve top(x) with a colour that darkens downwards,
// reaching `bottomColor` at row `bottom` and keeping it further down.
template <class Top>
void FillBelow(eng::Image& img, Top top, Color c, Color bottomColor, float bottom) {
    const int w = img.Width(), h = img.Height();
    for (int x = 0; x < w; ++x) {
        float t = top(float(x));
        int y0 = std::max(0, int(std::floor(t)));
        for (int y = y0; y < h; ++y) {
            float cov = std::clamp(float(y) + 1.0f - t, 0.0f, 1.0f);
            Color col = Mix(c, bottomColor, float(y - t) / float(std::max(1.0f, bottom - t)));
            Blend(img.At(x, y), col, cov);
        }
    }
}

void FillEllipse(eng::Image& img, float cx, float cy, float rx, float ry, Color c) {
    int x0 = std::max(0, int(cx - rx - 1)), x1 = std::min(img.Width() - 1, int(cx + rx + 1));
    int y0 = std::max(0, int(cy - ry - 1)), y1 = std::min(img.Height() - 1, int(cy + ry + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            float cov = std::clamp((1.0f - d) * std::min(rx, ry), 0.0f, 1.0f);
            if (cov > 0) Blend(img.At(x, y), c, cov);
        }
}

// Triangle with anti-aliased edges (coverage from the signed distance).
void FillTriangle(eng::Image& img, float ax, float ay, float bx, float by, float cx, float cy, Color c) {
    int x0 = std::max(0, int(std::min({ax, bx, cx})) - 1), x1 = std::min(img.Width() - 1, int(std::max({ax, bx, cx})) + 1);
    int y0 = std::max(0, int(std::min({ay, by, cy})) - 1), y1 = std::min(img.Height() - 1, int(std::max({ay, by, cy})) + 1);
    auto edge = [](float px, float py, float qx, float qy, float x, float y) {
        float ex = qx - px, ey = qy - py;
        float len = std::sqrt(ex * ex + ey * ey);
        return len > 0 ? ((x - px) * ey - (y - py) * ex) / len : 0.0f;
    };
    float orient = edge(ax, ay, bx, by, cx, cy) > 0 ? 1.0f : -1.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = std::min({orient * edge(ax, ay, bx, by, px, py), orient * edge(bx, by, cx, cy, px, py),
                                orient * edge(cx, cy, ax, ay, px, py)});
            float cov = std::clamp(d + 0.5f, 0.0f, 1.0f);
            if (cov > 0) Blend(img.At(x, y), c, cov);
        }
}

void FillRect(eng::Image& img, float x0, float y0, float x1, float y1, Color c) {
    FillTriangle(img, x0, y0, x1, y0, x1, y1, c);
    FillTriangle(img, x0, y0, x1, y1, x0, y1, c);
}
} // namespace

eng::Image PaintLandscape(const WorldLook& look, int width, int height, std::uint32_t seed) {
    return PaintLandscape(look, width, height, seed, 0, 0);
}

eng::Image PaintLandscape(const WorldLook& look, int width, int height, std::uint32_t seed, int above, int below) {
    above = std::max(0, above);
    below = std::max(0, below);
    const float W = float(width), H = float(height);
    // Everything is laid out in the band of `height` rows that starts `above`
    // rows down; the rows outside it continue the sky and the ground.
    const float top = float(above), end = top + H;
    eng::Image img = eng::Image::VerticalGradient(width, height, look.skyTop, look.skyBottom);
    if (above > 0 || below > 0) {
        const eng::Image sky = std::move(img);
        img = eng::Image(width, height + above + below);
        for (int y = 0; y < img.Height(); ++y) {
            const int from = std::clamp(y - above, 0, height - 1);
            for (int x = 0; x < width; ++x) img.At(x, y) = sky.At(x, from);
        }
    }
    Rng rng{seed * 2654435761u + 17u};

    // Sun with a soft glow.
    float sx = W * (0.65f + 0.2f * rng.Next()), sy = top + H * 0.22f;
    for (int i = 6; i >= 1; --i)
        FillEllipse(img, sx, sy, H * 0.05f * float(i), H * 0.05f * float(i), look.sun.WithAlpha(std::uint8_t(18)));
    FillEllipse(img, sx, sy, H * 0.06f, H * 0.06f, look.sun);

    using Props = WorldLook::Props;
    const bool night = look.props == Props::Streets, cave = look.props == Props::Crystals;
    if (night)
        for (int k = 0; k < 90; ++k) FillEllipse(img, W * rng.Next(), top + H * 0.5f * rng.Next(), 1.2f, 1.2f, Color(255, 255, 240, 200));
    // Clouds: clusters of soft ellipses.
    for (int c = 0; c < (night || cave ? 0 : 5); ++c) {
        float cx = W * rng.Next(), cy = top + H * (0.1f + 0.25f * rng.Next()), s = H * (0.03f + 0.03f * rng.Next());
        Color cloud = Mix(look.skyBottom, Color(255, 255, 255), 0.7f).WithAlpha(150);
        for (int k = 0; k < 5; ++k)
            FillEllipse(img, cx + (float(k) - 2.0f) * s * 1.2f, cy + s * 0.3f * std::sin(float(k) * 1.7f), s * 1.4f, s * 0.9f,
                        cloud);
    }

    Ridge far = MakeRidge(rng, top + H * 0.52f, H * 0.12f, 6.0f / W);
    Ridge mid = MakeRidge(rng, top + H * 0.64f, H * 0.08f, 9.0f / W);
    Ridge nearR = MakeRidge(rng, top + H * 0.76f, H * 0.05f, 5.0f / W);

    if (cave) {
        // The roof: a dark band with stalactites hanging from it.
        FillRect(img, 0, 0, W, top + H * 0.12f, look.skyTop);
        for (float x = 0; x < W; x += 8.0f + 30.0f * rng.Next()) {
            float w = 6.0f + 14.0f * rng.Next(), h = H * (0.04f + 0.16f * rng.Next());
            FillTriangle(img, x - w, top + H * 0.11f, x + w, top + H * 0.11f, x, top + H * 0.11f + h, Mix(look.farHills, look.skyTop, 0.4f));
        }
    }
    if (night) {
        // Tower blocks with lit windows instead of a far ridge.
        for (float x = -10.0f; x < W; ) {
            float w = W * (0.03f + 0.05f * rng.Next()), roof = top + H * (0.22f + 0.3f * rng.Next());
            FillRect(img, x, roof, x + w, end, Mix(look.farHills, look.skyBottom, 0.2f));
            for (float wy = roof + 6.0f; wy < top + H * 0.8f; wy += 9.0f)
                for (float wx = x + 4.0f; wx + 4.0f < x + w; wx += 8.0f)
                    if (rng.Next() < 0.45f) FillRect(img, wx, wy, wx + 4.0f, wy + 5.0f, look.prop.WithAlpha(220));
            x += w + 2.0f;
        }
    } else if (look.props == WorldLook::Props::Mesas) {
        // Flat-topped buttes on the far ridge.
        auto mesa = [&](float x) {
            float y = far.At(x);
            float m = std::fmod(x / W * 3.0f + 10.0f, 1.0f);
            return m > 0.25f && m < 0.55f ? std::min(y, top + H * 0.38f) : y;
        };
        FillBelow(img, mesa, Mix(look.farHills, look.skyBottom, 0.35f), look.farHills, end);
    } else {
        FillBelow(img, [&](float x) { return far.At(x); }, Mix(look.farHills, look.skyBottom, 0.35f), look.farHills, end);
    }

    if (look.props == WorldLook::Props::Cranes) {
        // Harbour cranes and stacked containers behind the middle ridge.
        for (int k = 0; k < 3; ++k) {
            float x = W * (0.15f + 0.3f * float(k) + 0.08f * rng.Next()), base = mid.At(x), peak = base - H * 0.3f;
            FillRect(img, x - 4, peak, x + 4, base, look.midHills);
            FillRect(img, x - W * 0.08f, peak - 6, x + W * 0.05f, peak + 2, look.midHills);
            FillTriangle(img, x - 12, peak, x + 12, peak, x, peak - H * 0.05f, look.midHills);
        }
        Color containers[3] = {look.prop, look.propAccent, Mix(look.prop, look.propAccent, 0.5f)};
        for (int k = 0; k < 9; ++k) {
            float x = W * (0.05f + 0.1f * float(k)), base = mid.At(x) + 4, ch = H * 0.04f;
            int stack = 1 + int(rng.Next() * 3);
            for (int s = 0; s < stack; ++s)
                FillRect(img, x, base - ch * float(s + 1), x + W * 0.07f, base - ch * float(s) - 2, containers[(k + s) % 3]);
        }
    }
    FillBelow(img, [&](float x) { return mid.At(x); }, look.midHills, Mix(look.midHills, look.groundDark, 0.4f), end);

    if (look.props == Props::Palms) {
        for (int k = 0; k < 7; ++k) {
            float x = W * rng.Next(), base = mid.At(x) + 3, th = H * (0.1f + 0.06f * rng.Next());
            FillRect(img, x - 2.0f, base - th, x + 2.0f, base, look.propAccent);
            for (int f = 0; f < 6; ++f) {
                float a = 3.14159f * (0.05f + 0.18f * float(f));
                FillTriangle(img, x, base - th, x + std::cos(a) * th * 0.5f, base - th - std::sin(a) * th * 0.12f + th * 0.12f,
                             x + std::cos(a) * th * 0.25f, base - th - th * 0.06f, look.prop);
            }
        }
    }
    if (look.props == Props::Crystals) {
        for (int k = 0; k < 14; ++k) {
            float x = W * rng.Next(), base = mid.At(x) + 3, th = H * (0.04f + 0.08f * rng.Next());
            FillTriangle(img, x - th * 0.2f, base, x + th * 0.2f, base, x, base - th, k % 3 ? look.prop : look.propAccent);
        }
    }
    if (look.props == WorldLook::Props::Trees || look.props == Props::Firs) {
        for (int k = 0; k < 38; ++k) {
            float x = W * rng.Next(), base = mid.At(x) + 3, th = H * (0.05f + 0.05f * rng.Next());
            Color tree = Mix(look.prop, look.midHills, 0.3f * rng.Next());
            FillTriangle(img, x - th * 0.35f, base, x + th * 0.35f, base, x, base - th, tree);
            FillTriangle(img, x - th * 0.28f, base - th * 0.35f, x + th * 0.28f, base - th * 0.35f, x, base - th * 1.25f, tree);
            if (look.props == Props::Firs)
                FillTriangle(img, x - th * 0.12f, base - th * 0.9f, x + th * 0.12f, base - th * 0.9f, x, base - th * 1.25f,
                             look.propAccent);
        }
    }
    if (look.props == WorldLook::Props::Rocks) {
        // The sea shows at the foot of the cliffs on the left.
        FillBelow(img, [&](float) { return top + H * 0.70f; }, look.propAccent, Mix(look.propAccent, Color(10, 30, 60), 0.5f),
                  end);
        for (int k = 0; k < 6; ++k) {
            float x = W * (0.05f + 0.08f * float(k)), y = top + H * (0.70f + 0.01f * float(k % 2));
            FillRect(img, x, y, x + W * 0.03f, y + 2, Color(255, 255, 255, 120));
        }
    }
    FillBelow(img, [&](float x) { return nearR.At(x) + (look.props == WorldLook::Props::Rocks ? H * 0.02f : 0.0f); },
              look.nearHills, Mix(look.nearHills, look.groundDark, 0.6f), end);

    // The road: a band on a gentle curve, with an edge line and ground below.
    auto roadTop = [&](float x) { return top + H * 0.84f + H * 0.025f * std::sin(x / W * 5.0f + 1.0f); };
    FillBelow(img, roadTop, look.roadEdge, look.roadEdge, end);
    FillBelow(img, [&](float x) { return roadTop(x) + 3.0f; }, look.road, look.road, end);
    FillBelow(img, [&](float x) { return roadTop(x) + H * 0.05f; }, look.ground, look.groundDark, end);
    return img;
}

} // namespace game

#include "platform/render/TextureRecipes.h"

namespace game {
namespace {
// "art/loading/<world>" paints that world's loading picture on first use.
[[maybe_unused]] const bool kLoadingArt = [] {
    eng::TextureRecipes::Instance().Add("art/loading/", [](std::string_view name) {
        auto world = core::ParseEnum<core::levelNames>(name.substr(std::string_view("art/loading/").size()));
        if (!world) return eng::Image();
        return PaintLandscape(WorldLook::For(*world), 640, 360, std::uint32_t(*world) + 3u);
    });
    return true;
}();
} // namespace
} // namespace game
