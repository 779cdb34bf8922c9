#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace eng {

class Texture;
struct UiPaint;

enum class ImageFillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal fills start Left or Right, vertical Bottom or Top; a radial fill
// starts at the middle of the named edge.
enum class ImageFillOrigin : std::uint8_t { Left, Right, Bottom, Top };
bool FromName(std::string_view name, ImageFillMethod& out);
bool FromName(std::string_view name, ImageFillOrigin& out);

// A coloured rectangle or picture of the user interface (the name Image is
// the render layer's pixel buffer). Without a picture it is a flat colour, optionally with anti-aliased
// rounded corners, an outline and a soft shadow, which is how panels and
// buttons get their look. A picture is a texture name looked up in the UI's
// texture cache (a file under the data folder, or a name a script registered),
// or a texture set by code. The fill shows part of it (gauges, timers).
class UIImage : public Component {
public:
    Color color = Color::White();
    std::string sprite;
    float cornerRadius = 0.0f;  // canvas units; half the height gives a pill
    float outlineWidth = 0.0f;  // flat colour only; shows through a translucent fill
    Color outlineColor = Color(255, 255, 255, 60);
    float shadow = 0.0f;        // size of the soft drop shadow, canvas units
    bool raycastTarget = true;
    bool preserveAspect = false;
    ImageFillMethod fillMethod = ImageFillMethod::None;
    ImageFillOrigin fillOrigin = ImageFillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // A texture made by code; it wins over `sprite` until cleared with null.
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // The colour multiplier a control puts on its target image (state tints).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Draws into `r` (canvas units) at the given alpha and clockwise angle.
    void Draw(UiPaint& paint, const Rect& r, float alpha, float angle) const;

private:
    std::shared_ptr<Texture> texture_;
    Color tint_ = Color::White();
};

} // namespace eng
