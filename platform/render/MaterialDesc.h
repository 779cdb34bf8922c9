#pragma once
#include <string>
#include <vector>

#include "platform/Reflect.h"
#include "platform/math/Color.h"

namespace eng {

class Material;
class TextureCache;

// A material as scene data writes it: shader properties by name, the kind told
// by the value. Colours are "#RRGGBB[AA]" or [r, g, b(, a)], numbers are floats,
// other strings name textures (a file under data/ or a procedural name):
//
//   "material": {"_Color": "#D03030", "_DarkValue": 1, "_MainTex": "track/road"}
//
// A key "cull": false makes the surface double-sided.
struct MaterialDesc {
    struct ColorProp {
        std::string name;
        Color value;
    };
    struct FloatProp {
        std::string name;
        float value = 0.0f;
    };
    struct TextureProp {
        std::string name;
        std::string texture;
    };
    std::vector<ColorProp> colors;
    std::vector<FloatProp> floats;
    std::vector<TextureProp> textures;
    bool cull = true;

    // Sets every property on `material`; textures come from `cache` (skipped without one).
    void ApplyTo(Material& material, TextureCache* cache) const;
};

template <>
struct FieldCodec<MaterialDesc> {
    static bool Read(const nlohmann::json& j, MaterialDesc& out, LoadContext& ctx, std::string& err);
};

} // namespace eng
