#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::size_t(width_) * height_, fill) {}

bool Image::Load(const std::filesystem::path& path, std::string* error) {
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw) {
        if (error) *error = "image " + path.string() + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        if (error) *error = "image " + path.string() + ": " + SDL_GetError();
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[std::size_t(y) * width_], static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(width_) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
    if (Empty()) {
        if (error) *error = "image: nothing to save";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels_.data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok && error) *error = "image " + path.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

Image Image::VerticalGradient(int width, int height, std::span<const GradientStop> stops) {
    Image img(width, height);
    if (img.Empty() || stops.empty()) return img;
    for (int y = 0; y < img.height_; ++y) {
        float t = img.height_ > 1 ? float(y) / float(img.height_ - 1) : 0.0f;
        Color c = stops.front().color;
        if (t >= stops.back().t) {
            c = stops.back().color;
        } else {
            for (std::size_t i = 1; i < stops.size(); ++i) {
                if (t <= stops[i].t) {
                    float span = stops[i].t - stops[i - 1].t;
                    float k = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
                    c = t < stops[i - 1].t ? stops[i - 1].color : Lerp(stops[i - 1].color, stops[i].color, k);
                    break;
                }
            }
        }
        std::fill_n(img.pixels_.begin() + std::ptrdiff_t(y) * img.width_, img.width_, c);
    }
    return img;
}

Image Image::VerticalGradient(int width, int height, Color top, Color bottom) {
    const GradientStop stops[] = {{0.0f, top}, {1.0f, bottom}};
    return VerticalGradient(width, height, stops);
}

namespace {
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFFu) / float(0xFFFFFFu);
}
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

Image Image::ValueNoise(int width, int height, std::uint32_t seed, int cells, int octaves, Color low, Color high) {
    Image img(width, height);
    if (img.Empty()) return img;
    cells = std::max(cells, 1);
    octaves = std::clamp(octaves, 1, 8);
    for (int y = 0; y < img.height_; ++y) {
        for (int x = 0; x < img.width_; ++x) {
            float sum = 0.0f, weight = 0.0f, amp = 1.0f;
            int n = cells;
            for (int o = 0; o < octaves; ++o, n *= 2, amp *= 0.5f) {
                float fx = float(x) / float(img.width_) * float(n);
                float fy = float(y) / float(img.height_) * float(n);
                int ix = int(fx), iy = int(fy);
                float tx = Smooth(fx - float(ix)), ty = Smooth(fy - float(iy));
                // Lattice indices wrap so the picture tiles.
                auto v = [&](int cx, int cy) {
                    return Hash01(std::uint32_t(cx % n), std::uint32_t(cy % n), seed + std::uint32_t(o) * 101u);
                };
                float a = v(ix, iy), b = v(ix + 1, iy), c = v(ix, iy + 1), d = v(ix + 1, iy + 1);
                float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
                sum += (top + (bottom - top) * ty) * amp;
                weight += amp;
            }
            img.At(x, y) = Lerp(low, high, sum / weight);
        }
    }
    return img;
}

} // namespace eng
