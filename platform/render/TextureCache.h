#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;

// Textures by name, loaded or made once and shared. A name is a file path
// relative to the base folder ("textures/sky_day.png") or a name given to a
// procedural texture with Add. Lookups by string_view do not allocate.
class TextureCache {
public:
    TextureCache(RenderDevice& device, std::filesystem::path baseFolder = {});

    // The cached texture, else loads `name` from the base folder. A missing file
    // gives null, is logged once and is not retried on every call.
    std::shared_ptr<Texture> Get(std::string_view name);
    // Only what is cached, never loads.
    std::shared_ptr<Texture> Find(std::string_view name) const;
    // Adds or replaces; a null texture removes the name.
    void Add(std::string_view name, std::shared_ptr<Texture> texture);
    // Makes the image into a texture under `name` (replacing any) and returns it.
    std::shared_ptr<Texture> AddImage(std::string_view name, const Image& image);
    void Remove(std::string_view name);
    void Clear();
    std::size_t Size() const { return textures_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    RenderDevice& device_;
    std::filesystem::path base_;
    std::unordered_map<std::string, std::shared_ptr<Texture>, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> missing_;
};

} // namespace eng
