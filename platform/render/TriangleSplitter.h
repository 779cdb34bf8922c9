#pragma once
#include <SDL_render.h>

#include <vector>

namespace eng {

// SDL's software rasteriser maps texels with 32-bit products of triangle area and
// texel coordinates, which overflow (drawing garbage) for big textured triangles.
// Splitting such triangles in screen space at their edge midpoints is exact,
// because SDL interpolates colours and uvs linearly in screen space anyway.
class TriangleSplitter {
public:
    // Appends a, b, c to `out`, split into 4^k pieces as needed for a texture
    // whose larger side is `texels` pixels (0: untextured, never split).
    static void Append(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                       int texels);
    // True when a triangle of this screen area (pixels) and texture needs splitting.
    static bool TooBig(float area, int texels);
};

} // namespace eng
