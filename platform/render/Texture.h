#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Image.h"

struct SDL_Texture;

namespace eng {

class RenderDevice;

// A picture on the renderer (GPU or software). Always alpha-blended, so
// translucent pixels and tints with alpha work wherever it is drawn.
class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null with `error` filled when the file is missing or unreadable.
    static std::shared_ptr<Texture> Load(RenderDevice& device, const std::filesystem::path& path,
                                         std::string* error = nullptr);
    static std::shared_ptr<Texture> FromImage(RenderDevice& device, const Image& image, std::string* error = nullptr);
    // Takes ownership of an SDL texture made elsewhere (text, render targets).
    static std::shared_ptr<Texture> Adopt(SDL_Texture* texture);

    // Replaces the pixels; the image must have the texture's size.
    bool Update(const Image& image);
    // Linear filtering (default) or nearest for pixel art.
    void SetSmooth(bool smooth);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Whether any pixel is translucent: opaque pictures can be drawn without blending,
    // which the software renderer does much faster.
    bool HasAlpha() const { return hasAlpha_; }
    SDL_Texture* Handle() const { return texture_; }
    // The pixels kept in memory where the CPU draws them itself (see
    // RenderDevice::KeepsPixels); null on a graphics card.
    const Image* Pixels() const { return pixels_.get(); }

private:
    explicit Texture(SDL_Texture* texture);
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool hasAlpha_ = true;
    std::unique_ptr<Image> pixels_;
};

} // namespace eng
