#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace eng {

// Pictures painted by code instead of shipped as files: a name prefix and a
// function that paints the picture for a full name ("art/loading/" paints
// "art/loading/Forest"). Texture caches ask here before they look for a file.
// One of the engine's own registries.
class TextureRecipes {
public:
    using Painter = std::function<Image(std::string_view name)>;
    static TextureRecipes& Instance();
    void Add(std::string prefix, Painter painter);
    // The painter whose prefix starts `name`, or nullptr.
    const Painter* Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Painter>> recipes_;
};

} // namespace eng
