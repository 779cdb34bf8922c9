#include "daily/DailyMissionArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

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

void Ring(eng::Image& img, float cx, float cy, float r0, float r1, eng::Color c) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d >= r0 && d <= r1) img.At(x, y) = c;
        }
}

// Fills a polygon given as x, y pairs (even-odd rule, pixel centres).
void Poly(eng::Image& img, std::initializer_list<float> xy, eng::Color c) {
    const std::vector<float> p(xy);
    const size_t n = p.size() / 2;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            bool in = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            if (in) img.At(x, y) = c;
        }
}

// Pictures of a mission kind, for terms that name no car, world or object.
eng::Image KindPicture(std::string_view kind) {
    eng::Image img(DailyMissionArt::kSize, DailyMissionArt::kSize);
    const eng::Color white(240, 242, 248, 255), dark(96, 104, 122, 255), gold(248, 186, 60, 255),
        goldDark(196, 132, 30, 255), green(120, 200, 70, 255), red(222, 62, 48, 255), blue(70, 140, 230, 255);
    if (kind == "Flag") {  // a chequered flag on its pole
        Box(img, 18, 12, 24, 88, white);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) Box(img, 24 + col * 12, 14 + row * 10, 36 + col * 12, 24 + row * 10, (row + col) % 2 ? dark : white);
    } else if (kind == "Road") {  // a road running off to the horizon
        Poly(img, {40, 12, 56, 12, 84, 86, 12, 86}, dark);
        for (int i = 0; i < 4; ++i) Box(img, 46, 18 + i * 18, 50, 28 + i * 18, white);
    } else if (kind == "Burst") {  // a crash star
        Poly(img, {48, 6, 58, 34, 88, 26, 66, 50, 90, 74, 58, 66, 48, 92, 38, 66, 6, 74, 30, 50, 8, 26, 38, 34}, gold);
        Poly(img, {48, 26, 54, 42, 70, 40, 58, 52, 66, 66, 50, 60, 40, 70, 42, 54, 28, 44, 44, 42}, red);
    } else if (kind == "CoinStack") {  // a stack of coins
        for (int i = 0; i < 4; ++i) {
            Box(img, 22, 66 - i * 14, 74, 78 - i * 14, goldDark);
            Box(img, 22, 64 - i * 14, 74, 72 - i * 14, gold);
        }
    } else if (kind == "Fuel") {  // a fuel pump with its hose
        Box(img, 22, 20, 58, 86, red);
        Box(img, 28, 28, 52, 46, white);
        Box(img, 16, 84, 64, 90, dark);
        Box(img, 58, 30, 72, 36, dark);
        Box(img, 68, 30, 74, 70, dark);
        Box(img, 62, 66, 74, 72, dark);
    } else if (kind == "Chest") {  // a reward case
        Box(img, 14, 30, 82, 44, gold);
        Box(img, 16, 46, 80, 80, goldDark);
        Box(img, 42, 40, 54, 58, dark);
    } else if (kind == "Play") {  // an advert to watch
        Disc(img, 48, 48, 38, blue);
        Poly(img, {38, 28, 70, 48, 38, 68}, white);
    } else if (kind == "Up") {  // a level up
        Disc(img, 48, 48, 38, green);
        Poly(img, {48, 18, 74, 46, 58, 46, 58, 76, 38, 76, 38, 46, 22, 46}, white);
    } else if (kind == "Star") {  // a vinyl sticker
        Poly(img, {48, 8, 58, 36, 88, 36, 64, 54, 73, 84, 48, 66, 23, 84, 32, 54, 8, 36, 38, 36}, blue);
    } else if (kind == "Drop") {  // a drop of paint
        Poly(img, {48, 8, 72, 50, 24, 50}, red);
        Disc(img, 48, 60, 25, red);
        Disc(img, 40, 60, 6, white);
    } else if (kind == "Wheel") {  // a tyre on its rim
        Disc(img, 48, 48, 40, dark);
        Ring(img, 48, 48, 16, 26, white);
        for (int i = 0; i < 5; ++i) {
            const float a = float(i) * 6.2831853f / 5.0f;
            Disc(img, 48 + 20 * std::cos(a), 48 + 20 * std::sin(a), 5, dark);
        }
        Disc(img, 48, 48, 7, white);
    } else if (kind == "Check") {  // a mission done
        Disc(img, 48, 48, 38, green);
        Poly(img, {26, 48, 34, 40, 44, 52, 66, 28, 74, 36, 44, 66}, white);
    } else {
        return {};
    }
    return img;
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
    return KindPicture(kind);
}

} // namespace game
