#include "world/WaterFall.h"

#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "platform/World.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureRecipes.h"

namespace game {

void WaterFall::Start() {
    if (!RenderMat) RenderMat = gameObject().GetComponent<eng::Renderer>();
}

void WaterFall::Update() {
    if (!RenderMat) return;
    const double t = gameObject().world().time().time;
    // Wrapped in double before it becomes a float, so hours of running water
    // keep their smoothness.
    const double v = double(speed) * t;
    RenderMat->material.SetTextureOffset("_Texture", {0.0f, float(v - std::floor(v))});
}

namespace {

// A repeating picture as the drawing wants it: the tile twice over each way.
eng::Image TwiceOver(const eng::Image& tile) {
    const int w = tile.Width(), h = tile.Height();
    eng::Image out(w * 2, h * 2);
    for (int y = 0; y < h * 2; ++y)
        for (int x = 0; x < w * 2; ++x) out.At(x, y) = tile.At(x % w, y % h);
    return out;
}

eng::Color Mix(eng::Color a, eng::Color b, float k) {
    auto m = [k](std::uint8_t p, std::uint8_t q) { return std::uint8_t(std::lround(float(p) + (float(q) - float(p)) * k)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

eng::Image Paint(std::string_view kind) {
    constexpr int kTile = 64;
    if (kind == "Water") {
        // Ripples: tileable noise, brighter crests along x.
        eng::Image n = eng::Image::ValueNoise(kTile, kTile, 17u, 4, 3, {40, 70, 104}, {96, 140, 176});
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                const float crest = 0.5f + 0.5f * std::sin((float(y) / kTile) * 6.2831853f * 4.0f +
                                                            std::sin(float(x) / kTile * 6.2831853f) * 1.5f);
                n.At(x, y) = Mix(n.At(x, y), {200, 224, 240}, crest > 0.93f ? 0.6f : 0.0f);
            }
        return TwiceOver(n);
    }
    if (kind == "Waterfall") {
        // Falling streaks: noise smeared along the fall, wrapping so it still tiles.
        eng::Image noise = eng::Image::ValueNoise(kTile, kTile, 29u, 8, 2, {0, 0, 0}, {255, 255, 255});
        eng::Image tile(kTile, kTile);
        constexpr int kSmear = 16;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                float sum = 0.0f;
                for (int j = 0; j < kSmear; ++j) sum += float(noise.At(x, (y + j) % kTile).r);
                const float k = sum / (255.0f * kSmear);
                tile.At(x, y) = Mix({70, 120, 170, 230}, {225, 240, 250, 245}, k * k);
            }
        return TwiceOver(tile);
    }
    if (kind == "Clouds") {
        eng::Image n = eng::Image::ValueNoise(kTile * 2, kTile, 43u, 3, 4, {0, 0, 0}, {255, 255, 255});
        for (int y = 0; y < n.Height(); ++y)
            for (int x = 0; x < n.Width(); ++x) {
                const float k = float(n.At(x, y).r) / 255.0f;
                const float a = std::fmax(0.0f, (k - 0.45f) / 0.55f);
                n.At(x, y) = {246, 248, 252, std::uint8_t(std::lround(220.0f * std::fmin(1.0f, a * 1.8f)))};
            }
        return TwiceOver(n);
    }
    return {};
}

[[maybe_unused]] const bool kScrollArt = [] {
    eng::TextureRecipes::Instance().Add("art/scroll/", [](std::string_view name) {
        return Paint(name.substr(std::string_view("art/scroll/").size()));
    });
    return true;
}();

} // namespace
} // namespace game

using game::WaterFall;
CREST_COMPONENT(WaterFall) {
    t.Field("speed", &WaterFall::speed);
    t.Field("RenderMat", &WaterFall::RenderMat);
}
