#pragma once
#include <array>
#include <memory>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

namespace eng {

class RenderDevice;
class UiRenderer;
struct Color;

// Rows of whole output pixels, each with one span, that a stack of shapes
// paints in a single pass instead of once per shape (see UiSkin).
struct PixelBands {
    static constexpr int kMax = 48;
    struct Band {
        float y0, y1, x0, x1;
    };
    std::array<Band, kMax> bands{};
    int count = 0;
    const Band* Find(float y0, float y1) const;  // the band holding rows y0..y1, or null
};

// Generated pictures every user interface uses: a white rounded square for
// anti-aliased rounded rectangles of any corner radius (drawn 9-sliced and
// tinted). Made once per render device.
class UiSkin {
public:
    static constexpr int kRoundRadius = 32;   // texture pixels of the rounded corner

    explicit UiSkin(RenderDevice& device);
    const Texture* round() const { return round_.get(); }
    // A rounded rectangle (canvas units). The nine pieces meet on whole output
    // pixels, so no seam shows at any scale. On an accelerated renderer the
    // pieces leave out their clear corners and the rows of `skip`.
    void DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color, const PixelBands* skip = nullptr) const;

    // Where a stack of shapes drawn with DrawRounded all paint at full strength:
    // the rounded rectangle r shrunk by `inset` output pixels and by the reach of
    // the texture's soft edge. Empty on a renderer that draws pictures whole.
    PixelBands Inside(const UiRenderer& ui, const Rect& r, float radius, float inset) const;
    // The bands in one flat colour, from the texture's solid middle (so it joins
    // the same batch): a stack of translucent layers there is one blend.
    void DrawBands(UiRenderer& ui, const PixelBands& bands, Color color) const;

private:
    std::shared_ptr<Texture> round_;
};

} // namespace eng
