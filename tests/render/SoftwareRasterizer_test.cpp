#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/SoftwareRasterizer.h"

using namespace eng;

namespace {

struct Surface {
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, 0xFF000000u);
    }
    ~Surface() { SDL_FreeSurface(s); }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
    SDL_Surface* s;
};

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

int Channel(Uint32 p, int shift) { return int((p >> shift) & 255u); }

} // namespace

TEST(SoftwareRasterizer, AgreesWithSdlsOwnTriangles) {
    const int w = 200, h = 150;
    std::vector<SDL_Vertex> tris = {
        V(10, 10, {255, 0, 0, 255}), V(190, 30, {0, 255, 0, 255}), V(60, 140, {0, 0, 255, 255}),
        V(120, 5, {250, 250, 20, 255}), V(195, 145, {250, 250, 20, 255}), V(100, 120, {250, 250, 20, 255}),
        V(-50, 100, {10, 200, 200, 255}), V(80, 60, {200, 10, 200, 255}), V(30, 300, {100, 100, 100, 255}),
    };
    Surface mine(w, h), sdl(w, h);
    SoftwareRasterizer::Draw(mine.s, nullptr, tris.data(), int(tris.size()), nullptr, false);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.s);
    ASSERT_TRUE(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, tris.data(), int(tris.size()), nullptr, 0);
    SDL_RenderFlush(r);
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 a = mine.At(x, y), b = sdl.At(x, y);
            for (int sh : {0, 8, 16})
                if (std::abs(Channel(a, sh) - Channel(b, sh)) > 4) {
                    ++differ;
                    break;
                }
        }
    SDL_DestroyRenderer(r);
    // Edges may round differently by a pixel; the insides match.
    EXPECT_LT(differ, w * h / 50);
}

TEST(SoftwareRasterizer, SharedEdgesAreDrawnOnceWhenBlending) {
    Surface s(64, 64);
    const SDL_Color c{255, 255, 255, 128};
    // A quad as two triangles with a diagonal, and a fan of three around a centre.
    SDL_Vertex tris[] = {V(4, 4, c),   V(60, 4, c),   V(60, 30, c),  V(4, 4, c),    V(60, 30, c),  V(4, 30, c),
                         V(32, 47, c), V(10, 36, c),  V(54, 36, c),  V(32, 47, c),  V(54, 36, c),  V(54, 60, c),
                         V(32, 47, c), V(54, 60, c),  V(10, 60, c)};
    SoftwareRasterizer::Draw(s.s, nullptr, tris, 15, nullptr, true);
    // Every covered pixel got exactly one layer of half-white over black.
    int covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int v = Channel(s.At(x, y), 0);
            if (v == 0) continue;
            ++covered;
            EXPECT_NEAR(v, 128, 1) << x << "," << y;
        }
    EXPECT_GT(covered, 56 * 26);
}

TEST(SoftwareRasterizer, TexturesTintsAndClipping) {
    Image tex(2, 2);
    tex.At(0, 0) = {255, 0, 0, 255};
    tex.At(1, 0) = {0, 255, 0, 255};
    tex.At(0, 1) = {0, 0, 255, 255};
    tex.At(1, 1) = {255, 255, 255, 255};
    Surface s(40, 40);
    const SDL_Color white{255, 255, 255, 255}, half{128, 128, 128, 255};
    SDL_Vertex quad[] = {V(0, 0, white, 0, 0),   V(40, 0, white, 1, 0), V(40, 40, white, 1, 1),
                         V(0, 0, white, 0, 0),   V(40, 40, white, 1, 1), V(0, 40, white, 0, 1)};
    SoftwareRasterizer::Draw(s.s, nullptr, quad, 6, &tex, false);
    EXPECT_EQ(s.At(5, 5) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(s.At(35, 5) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(s.At(5, 35) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(s.At(35, 35) & 0xFFFFFFu, 0xFFFFFFu);
    // Tinted and clipped to the top-left quarter.
    for (SDL_Vertex& v : quad) v.color = half;
    SDL_Rect clip{0, 0, 20, 20};
    SDL_FillRect(s.s, nullptr, 0xFF000000u);
    SoftwareRasterizer::Draw(s.s, &clip, quad, 6, &tex, false);
    EXPECT_NEAR(Channel(s.At(5, 5), 16), 128, 1);
    EXPECT_EQ(s.At(35, 35) & 0xFFFFFFu, 0u);
    EXPECT_EQ(s.At(25, 5) & 0xFFFFFFu, 0u);
}

TEST(SoftwareRasterizer, DegenerateInputIsIgnored) {
    Surface s(16, 16);
    const SDL_Color c{255, 255, 255, 255};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SDL_Vertex bad[] = {V(1, 1, c), V(8, 8, c), V(15, 15, c),  // zero area
                        V(nan, 1, c), V(8, 2, c), V(3, 9, c),  // NaN
                        V(-1e6f, -1e6f, c), V(-1e6f + 1, -1e6f, c), V(-1e6f, -1e6f + 1, c)};  // far away
    SoftwareRasterizer::Draw(s.s, nullptr, bad, 9, nullptr, false);
    SoftwareRasterizer::Draw(s.s, nullptr, bad, 2, nullptr, false);  // fewer than three vertices
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(s.At(x, y), 0xFF000000u);
}
