#include "daily/DailyMissionArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/TextureRecipes.h"

namespace game {

namespace {
constexpr std::string_view kPrefix = "art/daily/";

void Box(eng::Image& img, int x0, int y0, int x1, int y1, eng::Color c) {
    for (int y = std::max(y0, 0); y < std::min(y1, img.Height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.Width()); ++x) img.At(x, y) = c;
}

void Disc(eng::Image& img, float cx, float cy, float r, eng::Color c) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d <= r) img.At(x, y) = c;
        }
}

[[maybe_unused]] const bool kDailyArt = [] {
    eng::TextureRecipes::Instance().Add(std::string(kPrefix), [](std::string_view name) {
        return DailyMissionArt::Paint(name.substr(kPrefix.size()));
    });
    return true;
}();
} // namespace

eng::Image DailyMissionArt::Paint(std::string_view kind) {
    const int n = kSize;
    if (kind == "Gates") {
        // Two striped posts and the bar between them.
        eng::Image img(n, n);
        const eng::Color red(222, 62, 48, 255), white(240, 240, 240, 255);
        for (int i = 0; i < 6; ++i) {
            eng::Color c = i % 2 ? white : red;
            Box(img, 14, 20 + i * 12, 26, 32 + i * 12, c);
            Box(img, 70, 20 + i * 12, 82, 32 + i * 12, c);
        }
        for (int i = 0; i < 7; ++i) Box(img, 26 + i * 7, 28, 33 + i * 7, 38, i % 2 ? white : red);
        return img;
    }
    if (kind == "Copter") {
        // A body, four arms and four rotors, seen from above.
        eng::Image img(n, n);
        const eng::Color body(60, 66, 80, 255), rotor(170, 200, 230, 220), light(120, 220, 90, 255);
        for (int i = 0; i < n; ++i) {
            int j = i, k = n - 1 - i;
            if (i > 20 && i < 76) {
                Box(img, i, j - 2, i + 1, j + 3, body);
                Box(img, i, k - 2, i + 1, k + 3, body);
            }
        }
        for (float cx : {22.0f, 74.0f})
            for (float cy : {22.0f, 74.0f}) Disc(img, cx, cy, 17.0f, rotor);
        Disc(img, 48.0f, 48.0f, 15.0f, body);
        Disc(img, 48.0f, 48.0f, 5.0f, light);
        return img;
    }
    return {};
}

} // namespace game
