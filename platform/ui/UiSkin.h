#pragma once
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace eng {

class RenderDevice;
class UiRenderer;

// Rounded rectangles and their soft shadows for every user interface, drawn as
// plain-colour triangles: a solid middle and rings whose alpha falls off across
// the edge, so the edges are smooth without sampling a picture. A picture would
// cost a software rasteriser several times as much per pixel.
class UiSkin {
public:
    // Texture pixels the rounded corners were first drawn from: how soft an edge
    // is grows with the corner, one such pixel stretched as wide as the corner
    // is large against it (never less than one output pixel).
    static constexpr float kEdgeRadius = 32.0f;
    // Translucent copies of a shape, each a little larger, that a soft shadow is
    // stacked from, and how strong each one is against the shape's alpha.
    static constexpr int kShadowLayers = 5;
    static constexpr float kShadowLayerAlpha = 0.11f;

    explicit UiSkin(RenderDevice& device);
    // A rounded rectangle (canvas units); its straight edges lie on whole output pixels.
    void DrawRounded(UiRenderer& ui, const Rect& r, float radius, Color color) const;
    // The soft shadow of such a rectangle with `alpha` (0..1) of full strength:
    // the stack of kShadowLayers copies, each `spread` / kShadowLayers larger than
    // the one before and all sunk by 0.3 `spread`, drawn in one pass.
    void DrawShadow(UiRenderer& ui, const Rect& r, float radius, float spread, float alpha) const;

    // How far outside the straight-sided rectangle `inner` (output pixels) a
    // point lies, and the alpha (0..1) a ring has there; rings are drawn between
    // consecutive stops, the first stop's alpha fills everything inside it. The
    // corners' curves stray at most `tolerance` pixels from circles.
    struct Stop {
        float at, alpha;
    };
    static constexpr int kMaxStops = 4;
    void DrawRadial(UiRenderer& ui, const Rect& inner, const Stop* stops, int count, Color color,
                    float tolerance = 0.5f) const;
};

} // namespace eng
