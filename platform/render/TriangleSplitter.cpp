#include "platform/render/TriangleSplitter.h"

#include <cmath>

namespace eng {

namespace {
// SDL works at half-pixel precision: its area term is 8x the pixel area, and it
// multiplies that by a texel coordinate in an int. Keep well below 2^31.
constexpr float kLimit = 1.0e9f;
constexpr int kMaxDepth = 8;

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto m = [](Uint8 x, Uint8 y) { return Uint8((unsigned(x) + unsigned(y) + 1u) / 2u); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {m(a.color.r, b.color.r), m(a.color.g, b.color.g), m(a.color.b, b.color.b), m(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

float Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return 0.5f * std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                            (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

void Split(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texels,
           int depth) {
    if (depth >= kMaxDepth || !TriangleSplitter::TooBig(Area(a, b, c), texels)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Split(out, a, ab, ca, texels, depth + 1);
    Split(out, ab, b, bc, texels, depth + 1);
    Split(out, ca, bc, c, texels, depth + 1);
    Split(out, ab, bc, ca, texels, depth + 1);
}
} // namespace

bool TriangleSplitter::TooBig(float area, int texels) { return texels > 0 && area * 8.0f * float(texels) > kLimit; }

void TriangleSplitter::Append(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                              const SDL_Vertex& c, int texels) {
    Split(out, a, b, c, texels, 0);
}

} // namespace eng
