#include "platform/ui/UiSkin.h"

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/UiRenderer.h"

namespace eng {

namespace {
// A rounded rectangle in output pixels with whole-pixel edges: the rectangle
// through its corner centres and the corner radius.
struct PixelShape {
    Rect inner;
    float rad = 0;
};

PixelShape Place(const Rect& r, float radius, float s, float dy = 0.0f) {
    const float x0 = std::round(r.x * s), y0 = std::round(r.y * s) + dy;
    const float x3 = std::round((r.x + r.w) * s), y3 = std::round((r.y + r.h) * s) + dy;
    // Never more than half the shorter side, or the corners would cross.
    const float rad = std::clamp(std::round(radius * s), 0.0f, std::floor(std::min(x3 - x0, y3 - y0) * 0.5f));
    return {{x0 + rad, y0 + rad, x3 - x0 - 2 * rad, y3 - y0 - 2 * rad}, rad};
}

constexpr int kMaxSegments = 12;

// Half the width of the soft edge of a corner of `rad` pixels.
float EdgeHalf(float rad) { return 0.5f * std::max(1.0f, rad / UiSkin::kEdgeRadius); }

// Points on each quarter circle: enough that the chord strays at most
// `tolerance` pixels from the arc, for the largest ring drawn, which the soft
// edge hides. A software GL driver pays for every triangle, so no more than that.
int Segments(float rad, float tolerance) {
    if (rad <= tolerance) return 1;
    const float step = std::acos(std::max(0.0f, 1.0f - tolerance / rad));
    return std::clamp(int(std::ceil(Mathf::Pi * 0.5f / step)), 1, kMaxSegments);
}

SDL_Vertex V(float x, float y, Color c, float alpha) {
    return {{x, y}, {c.r, c.g, c.b, Uint8(std::clamp(float(c.a) * alpha + 0.5f, 0.0f, 255.0f))}, {0.0f, 0.0f}};
}
} // namespace

UiSkin::UiSkin(RenderDevice&) {}

void UiSkin::DrawRadial(UiRenderer& ui, const Rect& inner, const Stop* stops, int count, Color color,
                        float tolerance) const {
    if (count <= 0 || color.a == 0) return;
    const int n = Segments(stops[count - 1].at, tolerance);
    // Unit directions of the contour's points, clockwise on screen from the
    // top-left corner; each corner's centre is a corner of `inner`.
    constexpr int kMaxPoints = 4 * (kMaxSegments + 1);
    std::array<float, kMaxPoints> dx{}, dy{}, cx{}, cy{};
    const int points = 4 * (n + 1);
    const float corners[4][2] = {{inner.x, inner.y},
                                 {inner.x + inner.w, inner.y},
                                 {inner.x + inner.w, inner.y + inner.h},
                                 {inner.x, inner.y + inner.h}};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j <= n; ++j) {
            const float a = (180.0f + 90.0f * float(k) + 90.0f * float(j) / float(n)) * Mathf::Deg2Rad;
            const auto i = std::size_t(k * (n + 1) + j);
            dx[i] = std::cos(a);
            dy[i] = std::sin(a);
            cx[i] = corners[k][0];
            cy[i] = corners[k][1];
        }
    // Six vertices per piece, sent a batch at a time.
    std::array<SDL_Vertex, 6 * 32> out{};
    int used = 0;
    auto put = [&](const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        if (used + 3 > int(out.size())) {
            ui.FillTriangles(out.data(), used);
            used = 0;
        }
        out[std::size_t(used++)] = a;
        out[std::size_t(used++)] = b;
        out[std::size_t(used++)] = c;
    };
    auto at = [&](int i, float d, float alpha) {
        const auto k = std::size_t(i);
        return V(cx[k] + dx[k] * d, cy[k] + dy[k] * d, color, alpha);
    };
    // The middle, up to the first stop, in horizontal bands between points of
    // the left and right sides at the same height: a rasteriser working in
    // blocks shades each block once, where a fan about the centre would have
    // every slice touch the blocks near the middle again. The curve between a
    // band's corners is filled by a small fan along the edge.
    if (stops[0].alpha > 0.0f) {
        const float d = stops[0].at, alpha = stops[0].alpha;
        // Points of the left side from the top down, and their mirror images.
        const int rows = 2 * (n + 1);
        auto left = [&](int m) { return m <= n ? n - m : 3 * (n + 1) + (2 * n + 1 - m); };
        auto right = [&](int m) { return m <= n ? (n + 1) + m : 2 * (n + 1) + (m - n - 1); };
        auto y = [&](int m) { return cy[std::size_t(left(m))] + dy[std::size_t(left(m))] * d; };
        constexpr float kBand = 16.0f;
        int from = 0;
        for (int m = 1; m < rows; ++m) {
            const bool last = m == rows - 1, side = m == n || m == n + 1;
            if (!last && !side && y(m) - y(from) < kBand) continue;
            const SDL_Vertex la = at(left(from), d, alpha), ra = at(right(from), d, alpha);
            const SDL_Vertex lb = at(left(m), d, alpha), rb = at(right(m), d, alpha);
            put(la, ra, rb);
            put(la, rb, lb);
            for (int k = from + 1; k < m; ++k) {
                put(la, at(left(k + 1), d, alpha), at(left(k), d, alpha));
                put(ra, at(right(k), d, alpha), at(right(k + 1), d, alpha));
            }
            from = m;
        }
    }
    for (int s = 0; s + 1 < count; ++s) {
        const Stop a = stops[s], b = stops[s + 1];
        if (b.at <= a.at || (a.alpha <= 0.0f && b.alpha <= 0.0f)) continue;
        for (int i = 0; i < points; ++i) {
            const int i2 = (i + 1) % points;
            const SDL_Vertex p = at(i, a.at, a.alpha), q = at(i2, a.at, a.alpha);
            const SDL_Vertex pq = at(i2, b.at, b.alpha), pp = at(i, b.at, b.alpha);
            put(p, q, pq);
            put(p, pq, pp);
        }
    }
    if (used > 0) ui.FillTriangles(out.data(), used);
}

void UiSkin::DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color) const {
    if (color.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    const float s = ui.Scaler().Scale();
    if (s <= 0.0f) return;
    const PixelShape shape = Place(r, radius, s);
    if (shape.inner.w < 0.0f || shape.inner.h < 0.0f) return;
    if (shape.rad < 1.0f) {
        ui.DrawImage(nullptr, r, color);
        return;
    }
    // The edge is soft across the outline, solid inside it.
    const float h = EdgeHalf(shape.rad);
    const Stop stops[2] = {{std::max(0.0f, shape.rad - h), 1.0f}, {shape.rad + h, 0.0f}};
    DrawRadial(ui, shape.inner, stops, 2, color);
}

void UiSkin::DrawShadow(UiRenderer& ui, const Rect& r, float radius, float spread, float alpha) const {
    const float s = ui.Scaler().Scale();
    if (s <= 0.0f || spread <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    const float layer = float(Color::ToByte(kShadowLayerAlpha * Mathf::Clamp01(alpha))) / 255.0f;
    if (layer <= 0.0f) return;
    // Every copy grows by as much as its corner radius, so all of them share the
    // shape's corner centres: they are rings about the same rectangle.
    const PixelShape shape = Place(r, radius, s, std::round(spread * 0.3f * s));
    if (shape.inner.w < 0.0f || shape.inner.h < 0.0f) return;
    std::array<float, kShadowLayers> outline{}, half{};
    for (int i = 0; i < kShadowLayers; ++i) {
        outline[std::size_t(i)] = shape.rad + spread * s * float(i + 1) / float(kShadowLayers);
        half[std::size_t(i)] = EdgeHalf(outline[std::size_t(i)]);
    }
    // What the stacked copies add up to at a distance: each covers it by its
    // soft edge, and they blend one over the other.
    auto strength = [&](float d) {
        float clear = 1.0f;
        for (int i = 0; i < kShadowLayers; ++i) {
            const float cover = std::clamp((outline[std::size_t(i)] + half[std::size_t(i)] - d) /
                                               (2.0f * half[std::size_t(i)]),
                                           0.0f, 1.0f);
            clear *= 1.0f - layer * cover;
        }
        return 1.0f - clear;
    };
    // The stack's steps are a pixel or two apart and nearly even, too close to
    // see: two rings through the middle copy's outline draw the same fall-off.
    constexpr int kInnermost = 0, kMiddle = kShadowLayers / 2, kOutermost = kShadowLayers - 1;
    std::array<Stop, kMaxStops> stops{};
    int count = 0;
    for (float e : {outline[kInnermost] - half[kInnermost], outline[kMiddle], outline[kOutermost] + half[kOutermost]}) {
        e = std::max(0.0f, e);
        if (count == 0 || e > stops[std::size_t(count - 1)].at + 1e-3f) stops[std::size_t(count++)] = {e, strength(e)};
    }
    // A shadow's edge is soft over several pixels: a coarser curve does.
    DrawRadial(ui, shape.inner, stops.data(), count, Color(0, 0, 0, 255), 1.0f);
}

} // namespace eng
