#include "platform/render/TextureRecipes.h"

namespace eng {

TextureRecipes& TextureRecipes::Instance() {
    static TextureRecipes recipes;
    return recipes;
}

void TextureRecipes::Add(std::string prefix, Painter painter) {
    for (auto& r : recipes_)
        if (r.first == prefix) {
            r.second = std::move(painter);
            return;
        }
    recipes_.emplace_back(std::move(prefix), std::move(painter));
}

const TextureRecipes::Painter* TextureRecipes::Find(std::string_view name) const {
    for (auto& r : recipes_)
        if (name.starts_with(r.first)) return &r.second;
    return nullptr;
}

} // namespace eng
