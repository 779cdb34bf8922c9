#pragma once
#include <SDL_render.h>

#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/CanvasScaler.h"
#include "platform/render/TextRenderer.h"

namespace eng {

class RenderDevice;
class Texture;

// How an image is only partly shown (fuel gauges, cooldowns, progress).
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top,
// Radial360 starts at the named edge's middle and sweeps around the centre.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

// Extra choices for an image.
struct ImageOptions {
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, in 0..1
    float angle = 0.0f;               // degrees clockwise on screen, about the rect's centre
    bool preserveAspect = false;      // fit the texture's shape inside the rect
    bool flipX = false, flipY = false;
};

// Borders of a 9-slice image, in texture pixels.
struct SliceBorders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The 2D drawing the UI components use, in canvas units (see CanvasScaler;
// with the default scaler a canvas unit is a pixel). Draws in call order, on top
// of the world, through the device's batch: neighbouring draws that share a
// texture become one draw call.
class UiRenderer {
public:
    UiRenderer(RenderDevice& device, TextRenderer& text);

    // Takes the output size from the device; call once a frame before drawing.
    void BeginFrame();
    void SetScaler(const CanvasScaler& scaler) { scaler_ = scaler; }
    const CanvasScaler& Scaler() const { return scaler_; }
    CanvasScaler& Scaler() { return scaler_; }
    TextRenderer& Text() { return text_; }

    void FillRect(const Rect& r, Color c);
    void DrawRectOutline(const Rect& r, Color c, float thickness = 1.0f);
    void FillRoundedRect(const Rect& r, float radius, Color c, int cornerSegments = 6);
    void DrawLine(Vec2 a, Vec2 b, Color c, float thickness = 1.0f);
    // A null texture draws the tint as a plain rectangle (an image without a picture).
    void DrawImage(const Texture* texture, const Rect& r, Color tint = Color::White(), const ImageOptions& options = {});
    // Plain-colour triangles in output pixels, three vertices each (their uvs are
    // ignored): shapes built by their owner, such as rounded rectangles.
    void FillTriangles(const SDL_Vertex* vertices, int count);
    bool IsAccelerated() const;
    // Shows `amount` (0..1) of the image.
    void DrawImageFilled(const Texture* texture, const Rect& r, Color tint, FillMethod method, FillOrigin origin,
                         float amount, bool clockwise = true);
    // Corners keep their size, edges and centre stretch. Borders in texture pixels,
    // drawn at `borderScale` canvas units per texture pixel.
    void DrawImageSliced(const Texture* texture, const Rect& r, Color tint, const SliceBorders& borders,
                         float borderScale = 1.0f);
    void DrawText(std::string_view text, const Rect& r, const TextStyle& style);
    // Gets the text ready for DrawText with the same arguments, drawing nothing.
    void PrepareText(std::string_view text, const Rect& r, const TextStyle& style);
    Vec2 MeasureText(std::string_view text, float size, bool bold = false, float wrapWidth = 0.0f);

    // Sends what is batched (the device presents and reads pixels with it anyway).
    void Flush();

    // Clipping (scroll views); nested clips intersect.
    void PushClip(const Rect& r);
    void PopClip();

private:
    void ApplyClip();
    void Geometry(const Texture* texture, const SDL_Vertex* v, int n, const int* idx, int ni);
    void Copy(const Texture* texture, const SDL_Rect& src, const Rect& dst, Color tint, float angle, bool flipX,
              bool flipY);
    // Corners top-left, top-right, bottom-right, bottom-left.
    void Quad(const Texture* texture, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);

    RenderDevice& device_;
    TextRenderer& text_;
    CanvasScaler scaler_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> split_;
};

} // namespace eng
