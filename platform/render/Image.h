#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

// One colour stop of a gradient, at t in 0..1.
struct GradientStop {
    float t = 0.0f;
    Color color;
};

// RGBA pixels in memory, row by row from the top: what procedural textures are
// painted into before they become a Texture.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Color& At(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    Color At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    const Color* Data() const { return pixels_.data(); }
    Color* Data() { return pixels_.data(); }

    // PNG (or any format SDL_image reads); false with `error` filled on failure.
    bool Load(const std::filesystem::path& path, std::string* error = nullptr);
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

    // Top-to-bottom gradient through the stops (sorted by t).
    static Image VerticalGradient(int width, int height, std::span<const GradientStop> stops);
    static Image VerticalGradient(int width, int height, Color top, Color bottom);
    // Smooth tileable value noise between two colours; `cells` is the coarsest
    // lattice size, each octave doubles it at half the weight.
    static Image ValueNoise(int width, int height, std::uint32_t seed, int cells, int octaves, Color low,
                            Color high);

private:
    int width_ = 0, height_ = 0;
    std::vector<Color> pixels_;
};

} // namespace eng
