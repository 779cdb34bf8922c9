#include "platform/ui/UiSkin.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"
#include "platform/render/UiRenderer.h"

namespace eng {

namespace {
// Signed distance from a rounded square's edge (negative inside).
float RoundedDistance(float x, float y, float size, float radius) {
    float cx = std::clamp(x, radius, size - radius);
    float cy = std::clamp(y, radius, size - radius);
    float dx = x - cx, dy = y - cy;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// A rounded rectangle in output pixels, placed as DrawRounded places it.
struct PixelShape {
    float x0 = 0, y0 = 0, x3 = 0, y3 = 0, rad = 0;

    // Grown (or shrunk, for a negative d) by d on every side: the outline moved
    // outwards by d is again a rounded rectangle.
    PixelShape Offset(float d) const {
        return {x0 - d, y0 - d, x3 + d, y3 + d, std::max(0.0f, rad + d)};
    }
    float Inset(float dy) const {
        dy = std::clamp(dy, 0.0f, rad);
        return rad - std::sqrt(rad * rad - dy * dy);
    }
    // The rows between ya and yb, as one span: the widest row's (anything the
    // shape paints there lies inside) or the narrowest row's (the shape covers it
    // on every row). False when the band leaves the shape.
    bool Widest(float ya, float yb, float& l, float& r) const {
        if (yb <= y0 || ya >= y3 || x3 <= x0) return false;
        const float lo = y0 + rad, hi = y3 - rad;
        const float in = Inset(yb < lo ? lo - yb : ya > hi ? ya - hi : 0.0f);
        l = x0 + in;
        r = x3 - in;
        return true;
    }
    bool Narrowest(float ya, float yb, float& l, float& r) const {
        if (ya < y0 || yb > y3 || x3 <= x0) return false;
        const float lo = y0 + rad, hi = y3 - rad;
        const float dy = std::max({lo - ya, yb - hi, 0.0f});
        if (dy >= rad && rad > 0.0f) return false;
        const float in = Inset(dy);
        l = x0 + in;
        r = x3 - in;
        return r > l;
    }
};

PixelShape Place(const Rect& r, float radius, float s) {
    PixelShape p{std::round(r.x * s), std::round(r.y * s), std::round((r.x + r.w) * s), std::round((r.y + r.h) * s), 0.0f};
    p.rad = std::round(std::clamp(radius * s, 0.0f, std::min(p.x3 - p.x0, p.y3 - p.y0) * 0.5f));
    return p;
}

// How far past its outline a shape stretched from the texture can still paint,
// and how far inside it may be less than opaque: the texel blurring the edge,
// the one the filtering reaches and half a pixel, with room to spare.
float EdgeReach(float rad) { return 2.0f * rad / float(UiSkin::kRoundRadius) + 1.0f; }

// Cuts fall on this grid of output pixels: the blocks a software GL driver
// shades whole, so a cut leaves no block shaded for two pieces.
constexpr float kGrid = 4.0f;
float Down(float v) { return std::floor(v / kGrid) * kGrid; }
float Up(float v) { return std::ceil(v / kGrid) * kGrid; }

// Rows per band: every row of a band gets the same spans, so a band is as
// tall as the curve allows without giving away much.
float BandRows(float rad) { return std::max(kGrid, Down(rad / 6.0f)); }

// The nine pieces in bands of rows, each band only over the columns where the
// shape may paint and outside the span `skip` holds for its rows.
void DrawTrimmed(UiRenderer& ui, const Texture* round, const PixelShape& shape, const float (&ex)[4],
                 const float (&ey)[4], const float (&u)[4], Color color, const PixelBands* skip) {
    const float s = ui.Scaler().Scale();
    const PixelShape reach = shape.Offset(EdgeReach(shape.rad));
    constexpr float kFar = 1.0e6f;
    const float band = BandRows(shape.rad);
    // Row edges: the shape's own bands, split where a skipped band starts or ends.
    std::array<float, 2 * PixelBands::kMax + 64> edges{};
    for (int j = 0; j < 3; ++j) {
        const float h = ey[j + 1] - ey[j];
        if (h <= 0.0f) continue;
        int n = 0;
        edges[std::size_t(n++)] = ey[j];
        for (float y = std::floor(ey[j] / band) * band + band; y < ey[j + 1] && n + 2 < int(edges.size()); y += band)
            edges[std::size_t(n++)] = y;
        if (skip)
            for (int b = 0; b < skip->count; ++b)
                for (float y : {skip->bands[std::size_t(b)].y0, skip->bands[std::size_t(b)].y1})
                    if (y > ey[j] && y < ey[j + 1] && n + 1 < int(edges.size())) edges[std::size_t(n++)] = y;
        std::sort(edges.begin(), edges.begin() + n);
        n = int(std::unique(edges.begin(), edges.begin() + n) - edges.begin());
        edges[std::size_t(n++)] = ey[j + 1];
        for (int e = 0; e + 1 < n; ++e) {
            const float ya = edges[std::size_t(e)], yb = edges[std::size_t(e + 1)];
            float kl = 0, kr = 0;
            if (!reach.Widest(ya, yb, kl, kr)) continue;
            kl = Down(kl);
            kr = Up(kr);
            float spans[2][2] = {{kl, kr}, {0, 0}};
            int count = 1;
            if (const PixelBands::Band* hole = skip ? skip->Find(ya, yb) : nullptr;
                hole && hole->x1 > hole->x0 && hole->x0 < kr && hole->x1 > kl) {
                count = 0;
                if (hole->x0 > kl) {
                    spans[count][0] = kl;
                    spans[count++][1] = hole->x0;
                }
                if (hole->x1 < kr) {
                    spans[count][0] = hole->x1;
                    spans[count++][1] = kr;
                }
            }
            // The first and last bands reach past the piece row, so the pieces' own
            // edges bound them; inner band edges lie on whole pixels, between pixel centres.
            const float top = e == 0 ? -kFar : ya, bottom = e + 2 == n ? kFar : yb;
            for (int i = 0; i < 3; ++i) {
                const float w = ex[i + 1] - ex[i];
                if (w <= 0.0f) continue;
                const Rect piece{(ex[i] + 0.25f) / s, (ey[j] + 0.25f) / s, (w + 0.1f) / s, (h + 0.1f) / s};
                const Rect uv{u[i], u[j], u[i + 1] - u[i], u[j + 1] - u[j]};
                const float left = i == 0 ? -kFar : ex[i], right = i == 2 ? kFar : ex[i + 1];
                for (int k = 0; k < count; ++k) {
                    const float a = std::max(left, spans[k][0]), b = std::min(right, spans[k][1]);
                    if (b > a) ui.DrawImagePart(round, piece, color, uv, {a, top, b - a, bottom - top});
                }
            }
        }
    }
}
} // namespace

const PixelBands::Band* PixelBands::Find(float y0, float y1) const {
    for (int i = 0; i < count; ++i)
        if (bands[std::size_t(i)].y0 <= y0 && bands[std::size_t(i)].y1 >= y1) return &bands[std::size_t(i)];
    return nullptr;
}

UiSkin::UiSkin(RenderDevice& device) {
    // Rounded square: 2 radii wide, coverage from the pixel centre's distance.
    const int r = kRoundRadius, size = 2 * r + 2;
    Image round(size, size, Color::Clear());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = RoundedDistance(float(x) + 0.5f, float(y) + 0.5f, float(size), float(r));
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            round.At(x, y) = Color(255, 255, 255, Color::ToByte(coverage));
        }
    round_ = Texture::FromImage(device, round);
}

void UiSkin::DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color, const PixelBands* skip) const {
    if (color.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    const float s = ui.Scaler().Scale();
    if (s <= 0.0f) return;
    // Edges in whole output pixels; the pieces then share their borders exactly.
    const PixelShape shape = Place(r, radius, s);
    const float x0 = shape.x0, y0 = shape.y0, x3 = shape.x3, y3 = shape.y3, rad = shape.rad;
    if (x3 <= x0 || y3 <= y0) return;
    if (rad < 1.0f) {
        ui.DrawImage(nullptr, r, color);
        return;
    }
    const float ex[4] = {x0, x0 + rad, x3 - rad, x3};
    const float ey[4] = {y0, y0 + rad, y3 - rad, y3};
    const float tw = float(round_->Width()), k = float(kRoundRadius);
    const float u[4] = {0.0f, k / tw, (tw - k) / tw, 1.0f};
    if (ui.IsAccelerated()) {
        DrawTrimmed(ui, round_.get(), shape, ex, ey, u, color, skip);
        return;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float w = ex[i + 1] - ex[i], h = ey[j + 1] - ey[j];
            if (w <= 0.0f || h <= 0.0f) continue;
            ImageOptions o;
            o.uv = {u[i], u[j], u[i + 1] - u[i], u[j + 1] - u[j]};
            // A quarter-pixel bias keeps truncating renderers on the intended
            // pixel; the size gets only a tenth, so no piece reaches the next
            // piece's first pixel centre, where a second blend of a
            // translucent panel would show as a dark seam.
            Rect piece{(ex[i] + 0.25f) / s, (ey[j] + 0.25f) / s, (w + 0.1f) / s, (h + 0.1f) / s};
            ui.DrawImage(round_.get(), piece, color, o);
        }
}

PixelBands UiSkin::Inside(const UiRenderer& ui, const Rect& r, float radius, float inset) const {
    PixelBands out;
    const float s = ui.Scaler().Scale();
    if (!ui.IsAccelerated() || s <= 0.0f) return out;
    const PixelShape placed = Place(r, radius, s);
    const PixelShape in = placed.Offset(-(inset + EdgeReach(placed.rad)));
    if (in.x3 <= in.x0 || in.y3 <= in.y0) return out;
    const float top = Up(in.y0), bottom = Down(in.y3);
    const float rows = std::max(BandRows(placed.rad), Up((bottom - top) / float(PixelBands::kMax)));
    for (float ya = top; ya < bottom && out.count < PixelBands::kMax; ya += rows) {
        const float yb = std::min(ya + rows, bottom);
        float l = 0, rr = 0;
        if (!in.Narrowest(ya, yb, l, rr)) continue;
        l = Up(l);
        rr = Down(rr);
        if (rr > l) out.bands[std::size_t(out.count++)] = {ya, yb, l, rr};
    }
    return out;
}

void UiSkin::DrawBands(UiRenderer& ui, const PixelBands& bands, Color color) const {
    const float s = ui.Scaler().Scale();
    if (s <= 0.0f) return;
    // One texel-wide spot in the middle of the rounded square, where it is solid.
    const Rect middle{0.5f, 0.5f, 0.0f, 0.0f};
    for (int i = 0; i < bands.count; ++i) {
        const PixelBands::Band& b = bands.bands[std::size_t(i)];
        const Rect box{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        ui.DrawImagePart(round_.get(), {box.x / s, box.y / s, box.w / s, box.h / s}, color, middle, box);
    }
}

} // namespace eng
