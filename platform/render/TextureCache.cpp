#include "platform/render/TextureCache.h"
#include "platform/render/TextureRecipes.h"

#include "platform/Log.h"
#include "platform/render/RenderDevice.h"

namespace eng {

TextureCache::TextureCache(RenderDevice& device, std::filesystem::path baseFolder)
    : device_(device), base_(std::move(baseFolder)) {}

std::shared_ptr<Texture> TextureCache::Get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (name.empty() || missing_.find(name) != missing_.end()) return nullptr;
    if (const auto* painter = TextureRecipes::Instance().Find(name)) {
        Image painted = (*painter)(name);
        if (!painted.Empty()) {
            auto tex = AddImage(name, painted);
            if (tex) tex->SetSmooth(true); // painted at a lower size and scaled up
            return tex;
        }
    }
    std::filesystem::path rel{std::string(name)};
    // Data names stay inside the base folder.
    if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) {
        Log::Warning("Texture name leaves the data folder: " + std::string(name));
        missing_.emplace(name);
        return nullptr;
    }
    std::string error;
    auto tex = Texture::Load(device_, base_ / rel, &error);
    if (!tex) {
        Log::Warning(error);
        missing_.emplace(name);
        return nullptr;
    }
    textures_.emplace(std::string(name), tex);
    return tex;
}

std::shared_ptr<Texture> TextureCache::Find(std::string_view name) const {
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::Add(std::string_view name, std::shared_ptr<Texture> texture) {
    if (!texture) {
        Remove(name);
        return;
    }
    if (auto m = missing_.find(name); m != missing_.end()) missing_.erase(m);
    if (auto it = textures_.find(name); it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> TextureCache::AddImage(std::string_view name, const Image& image) {
    std::string error;
    auto tex = Texture::FromImage(device_, image, &error);
    if (!tex) {
        Log::Warning(error);
        return nullptr;
    }
    Add(name, tex);
    return tex;
}

void TextureCache::Remove(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
}

void TextureCache::Clear() {
    textures_.clear();
    missing_.clear();
}

} // namespace eng
