#include "platform/render/Texture.h"

#include <SDL.h>

#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

Texture::Texture(SDL_Texture* texture) : texture_(texture) {
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

Texture::~Texture() {
    if (!texture_) return;
    RenderDevice::TextureGoing(texture_);
    SDL_DestroyTexture(texture_);
}

std::shared_ptr<Texture> Texture::Adopt(SDL_Texture* texture) {
    if (!texture) return nullptr;
    return std::shared_ptr<Texture>(new Texture(texture));
}

std::shared_ptr<Texture> Texture::Load(RenderDevice& device, const std::filesystem::path& path, std::string* error) {
    Image img;
    if (!img.Load(path, error)) return nullptr;
    return FromImage(device, img, error);
}

std::shared_ptr<Texture> Texture::FromImage(RenderDevice& device, const Image& image, std::string* error) {
    if (!device.Renderer() || image.Empty()) {
        if (error) *error = device.Renderer() ? "texture: empty image" : "texture: render device is not open";
        return nullptr;
    }
    // ARGB8888 is what the software renderer draws into: same-format textures take its fast path.
    SDL_Texture* t = SDL_CreateTexture(device.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       image.Width(), image.Height());
    if (!t) {
        if (error) *error = std::string("texture: ") + SDL_GetError();
        return nullptr;
    }
    std::vector<Uint32> argb(std::size_t(image.Width()) * image.Height());
    SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Data(), image.Width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.Width() * 4);
    SDL_UpdateTexture(t, nullptr, argb.data(), image.Width() * 4);
    device.CountTextureMade();
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    auto tex = Adopt(t);
    tex->hasAlpha_ = false;
    const Color* px = image.Data();
    for (std::size_t i = 0, n = std::size_t(image.Width()) * image.Height(); i < n; ++i)
        if (px[i].a != 255) {
            tex->hasAlpha_ = true;
            break;
        }
    if (device.KeepsPixels()) tex->pixels_ = std::make_unique<Image>(image);
    return tex;
}

bool Texture::Update(const Image& image) {
    if (image.Width() != width_ || image.Height() != height_) return false;
    hasAlpha_ = true;  // not worth rescanning: blending is always correct
    if (pixels_) *pixels_ = image;
    std::vector<Uint32> argb(std::size_t(width_) * height_);
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, image.Data(), width_ * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width_ * 4);
    return SDL_UpdateTexture(texture_, nullptr, argb.data(), width_ * 4) == 0;
}

void Texture::SetSmooth(bool smooth) {
    SDL_SetTextureScaleMode(texture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

} // namespace eng
