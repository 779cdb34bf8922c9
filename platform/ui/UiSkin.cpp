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
} // namespace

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

void UiSkin::DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color) const {
    if (color.a == 0 || r.w <= 0.0f || r.h <= 0.0f) return;
    const float s = ui.Scaler().Scale();
    if (s <= 0.0f) return;
    // Edges in whole output pixels; the pieces then share their borders exactly.
    float x0 = std::round(r.x * s), y0 = std::round(r.y * s);
    float x3 = std::round((r.x + r.w) * s), y3 = std::round((r.y + r.h) * s);
    float rad = std::round(std::clamp(radius * s, 0.0f, std::min(x3 - x0, y3 - y0) * 0.5f));
    if (x3 <= x0 || y3 <= y0) return;
    if (rad < 1.0f) {
        ui.DrawImage(nullptr, r, color);
        return;
    }
    const float ex[4] = {x0, x0 + rad, x3 - rad, x3};
    const float ey[4] = {y0, y0 + rad, y3 - rad, y3};
    const float tw = float(round_->Width()), k = float(kRoundRadius);
    const float u[4] = {0.0f, k / tw, (tw - k) / tw, 1.0f};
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

} // namespace eng
