#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Texture.h"

namespace eng {

// Named shader properties of a surface: colours, floats and textures, looked up
// by name ("_Color", "_MainTex", "_DarkValue", ...) in a small flat list, so
// reading or setting an existing property never allocates. The drawing honours
// "_Color" (tints vertex colours), "_MainTex" (the picture) and "_DarkValue"
// (brightness factor, 1 when absent); other properties are for the components
// that read them. A material is a value: copy it for a private instance.
//
// The main picture also answers to "_Main" and "_Texture", the names the
// game's materials give it. Giving the main picture an offset makes it repeat:
// SDL draws textures clamped, so a repeating texture holds its picture twice
// over in each direction (2 x 2 tiles), uv 0..1 of the mesh maps one tile, and
// the offset, wrapped into one tile, slides the window over the four - water,
// waterfalls and clouds scroll without any texture upload.
class Material {
public:
    static constexpr std::string_view MainColorName = "_Color";
    static constexpr std::string_view MainTextureName = "_MainTex";
    static constexpr std::string_view DarkValueName = "_DarkValue";

    Material() = default;
    explicit Material(Color mainColor, std::shared_ptr<Texture> mainTexture = nullptr);

    void SetColor(std::string_view name, Color c);
    // White when missing, like an untinted shader default.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;  // 0 when missing
    // Integers live as floats, as texture numbers in data do.
    void SetInt(std::string_view name, int v) { SetFloat(name, float(v)); }
    int GetInt(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    // Offset of a texture in uv (tiles); 0, 0 when unset.
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    // Whether the main picture repeats (an offset was given), and its offset
    // wrapped into [0, 1).
    bool MainTextureRepeats() const { return mainRepeats_; }
    Vec2 MainTextureWrappedOffset() const { return mainOffset_; }
    static bool IsMainTextureName(std::string_view name) {
        return name == MainTextureName || name == "_Main" || name == "_Texture";
    }

    Color MainColor() const { return mainColor_; }
    void SetMainColor(Color c) { SetColor(MainColorName, c); }
    Texture* MainTexture() const { return mainTexture_.get(); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTextureName, std::move(t)); }
    // Main colour darkened by "_DarkValue": what vertex colours are multiplied by.
    Color Tint() const { return tint_; }

    // Drop faces that turn away from the camera. On by default: painter's order
    // cannot draw a closed mesh right without it. Clear it for double-sided flat
    // things seen from both sides.
    bool cullBackFaces = true;

private:
    enum class Kind : unsigned char { Color, Float, Texture };
    struct Property {
        std::string name;
        Kind kind = Kind::Float;
        Color color;
        float value = 0.0f;
        std::shared_ptr<Texture> texture;
        Vec2 offset;
    };
    const Property* Find(std::string_view name) const;
    Property& FindOrAdd(std::string_view name, Kind kind);
    void RefreshTint();

    std::vector<Property> properties_;
    Color mainColor_ = Color::White();
    std::shared_ptr<Texture> mainTexture_;
    Color tint_ = Color::White();
    Vec2 mainOffset_;
    bool mainRepeats_ = false;
};

} // namespace eng
