#include "platform/ui/UiSkin.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Image.h"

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

    // Shadow: the same shape blurred, falling off over one radius.
    const int s = kShadowRadius, ssize = 4 * s + 2;
    Image shadow(ssize, ssize, Color::Clear());
    for (int y = 0; y < ssize; ++y)
        for (int x = 0; x < ssize; ++x) {
            // The shape sits one radius inside the texture; the blur spreads outward.
            float d = RoundedDistance(float(x) + 0.5f - float(s), float(y) + 0.5f - float(s), float(ssize - 2 * s),
                                      float(s) * 0.5f);
            float t = std::clamp(1.0f - (d + float(s) * 0.5f) / (float(s) * 1.5f), 0.0f, 1.0f);
            shadow.At(x, y) = Color(0, 0, 0, Color::ToByte(t * t * (3.0f - 2.0f * t)));
        }
    shadow_ = Texture::FromImage(device, shadow);
}

} // namespace eng
