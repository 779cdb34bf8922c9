#pragma once
#include <SDL_render.h>

struct SDL_Surface;

namespace eng {

class Image;

// Draws screen-space triangles straight into a 32-bit ARGB8888 (or XRGB8888)
// surface: the off-screen target of headless runs and the window's picture of
// SDL's software renderer, where SDL's own software triangles are
// several times slower. Same conventions as SDL_RenderGeometry: colours and uvs
// interpolated linearly in screen space, the texture sampled nearest, the
// top-left fill rule so shared edges are drawn once.
class SoftwareRasterizer {
public:
    // `count` vertices, three per triangle. `clip` may be null (whole surface).
    // `texture` (RGBA pixels) may be null; `blend` mixes by alpha, otherwise
    // pixels are replaced.
    static void Draw(SDL_Surface* target, const SDL_Rect* clip, const SDL_Vertex* vertices, int count,
                     const Image* texture, bool blend);
};

} // namespace eng
