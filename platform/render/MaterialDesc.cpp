#include "platform/render/MaterialDesc.h"

#include <nlohmann/json.hpp>

#include "platform/render/Material.h"
#include "platform/render/TextureCache.h"

namespace eng {

void MaterialDesc::ApplyTo(Material& material, TextureCache* cache) const {
    for (const ColorProp& c : colors) material.SetColor(c.name, c.value);
    for (const FloatProp& f : floats) material.SetFloat(f.name, f.value);
    if (cache)
        for (const TextureProp& t : textures) material.SetTexture(t.name, cache->Get(t.texture));
    material.cullBackFaces = cull;
}

bool FieldCodec<MaterialDesc>::Read(const nlohmann::json& j, MaterialDesc& out, LoadContext& ctx,
                                    std::string& err) {
    if (!j.is_object()) return detail::Fail(err, "an object of shader properties", j);
    MaterialDesc desc;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        const nlohmann::json& v = it.value();
        if (name == "cull") {
            if (!FieldCodec<bool>::Read(v, desc.cull, ctx, err)) return err = ".cull: " + err, false;
            continue;
        }
        bool colour = v.is_array() || (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#');
        if (colour) {
            Color c;
            if (!FieldCodec<Color>::Read(v, c, ctx, err)) return err = "." + name + ": " + err, false;
            desc.colors.push_back({name, c});
        } else if (v.is_number()) {
            desc.floats.push_back({name, v.get<float>()});
        } else if (v.is_string()) {
            desc.textures.push_back({name, v.get<std::string>()});
        } else {
            err = "." + name + ": expected a colour, a number or a texture name, got " + v.dump();
            return false;
        }
    }
    out = std::move(desc);
    return true;
}

} // namespace eng
