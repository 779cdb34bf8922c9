#include "platform/render/Material.h"

#include <cmath>

namespace eng {

Material::Material(Color mainColor, std::shared_ptr<Texture> mainTexture) {
    SetColor(MainColorName, mainColor);
    if (mainTexture) SetTexture(MainTextureName, std::move(mainTexture));
}

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

Material::Property& Material::FindOrAdd(std::string_view name, Kind kind) {
    for (Property& p : properties_)
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    Property& p = properties_.emplace_back();
    p.name = name;
    p.kind = kind;
    return p;
}

void Material::SetColor(std::string_view name, Color c) {
    FindOrAdd(name, Kind::Color).color = c;
    if (name == MainColorName) {
        mainColor_ = c;
        RefreshTint();
    }
}

Color Material::GetColor(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Color ? p->color : Color::White();
}

void Material::SetFloat(std::string_view name, float v) {
    FindOrAdd(name, Kind::Float).value = v;
    if (name == DarkValueName) RefreshTint();
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name);
    return p && p->kind == Kind::Float ? p->value : 0.0f;
}

int Material::GetInt(std::string_view name) const {
    float v = GetFloat(name);
    return int(v < 0.0f ? v - 0.5f : v + 0.5f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (IsMainTextureName(name)) {
        name = MainTextureName;
        mainTexture_ = texture;
    }
    FindOrAdd(name, Kind::Texture).texture = std::move(texture);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    static const std::shared_ptr<Texture> none;
    const Property* p = Find(IsMainTextureName(name) ? MainTextureName : name);
    return p && p->kind == Kind::Texture ? p->texture : none;
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;  // a broken offset keeps the last good one
    const bool main = IsMainTextureName(name);
    if (main) name = MainTextureName;
    Property* p = nullptr;
    for (Property& q : properties_)
        if (q.name == name) p = &q;
    if (!p) p = &FindOrAdd(name, Kind::Texture);  // the picture may come later
    p->offset = offset;
    if (!main) return;
    // Wrapped here, once, so that a long-running scroll keeps its precision in
    // the drawing; floor works for negative offsets too.
    mainOffset_ = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
    mainRepeats_ = true;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = Find(IsMainTextureName(name) ? MainTextureName : name);
    return p ? p->offset : Vec2{};
}

void Material::RefreshTint() {
    const Property* dark = Find(DarkValueName);
    float k = dark && dark->kind == Kind::Float ? Mathf::Clamp01(dark->value) : 1.0f;
    tint_ = {Color::ToByte(mainColor_.R() * k), Color::ToByte(mainColor_.G() * k), Color::ToByte(mainColor_.B() * k),
             mainColor_.a};
}

} // namespace eng
