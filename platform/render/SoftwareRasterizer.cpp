#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Image.h"

namespace eng {

namespace {

struct Target {
    std::uint8_t* pixels;
    int pitch;
    int x0, y0, x1, y1;  // clip, exclusive max
};

inline std::uint32_t Pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline unsigned Div255(unsigned v) { return (v + 1u + (v >> 8)) >> 8; }

inline void Put(std::uint32_t* d, unsigned r, unsigned g, unsigned b, unsigned a, bool blend) {
    if (!blend || a >= 255) {
        *d = Pack(r, g, b, 255);
        return;
    }
    if (a == 0) return;
    std::uint32_t o = *d;
    unsigned ia = 255u - a;
    unsigned orr = (o >> 16) & 255u, og = (o >> 8) & 255u, ob = o & 255u, oa = o >> 24;
    *d = Pack(Div255(r * a + orr * ia), Div255(g * a + og * ia), Div255(b * a + ob * ia), a + Div255(oa * ia));
}

inline float Edge(const SDL_FPoint& a, const SDL_FPoint& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Edge (a -> b) of a positively oriented triangle (y down) owns its boundary
// pixels when it is a top or a left edge.
inline bool TopLeft(const SDL_FPoint& a, const SDL_FPoint& b) {
    float dy = b.y - a.y, dx = b.x - a.x;
    return dy < 0.0f || (dy == 0.0f && dx > 0.0f);
}

// One span of n pixels with fixed-point (16.16) colour and texel coordinates.
void SpanFn(std::uint32_t* d, int n, const int* start, const int* step, const Color* texels, int tw, bool blend,
            bool constColor) {
    int r = start[0], g = start[1], b = start[2], a = start[3], u = start[4], v = start[5];
    const int dr = step[0], dg = step[1], db = step[2], da = step[3], du = step[4], dv = step[5];
    if (!texels) {
        for (int i = 0; i < n; ++i, r += dr, g += dg, b += db, a += da)
            Put(d + i, unsigned(r) >> 16, unsigned(g) >> 16, unsigned(b) >> 16, unsigned(a) >> 16, blend);
        return;
    }
    const unsigned cr = unsigned(r) >> 16, cg = unsigned(g) >> 16, cb = unsigned(b) >> 16, ca = unsigned(a) >> 16;
    if (constColor && cr == 255 && cg == 255 && cb == 255 && ca == 255) {
        // Untinted picture: texels as they are.
        for (int i = 0; i < n; ++i, u += du, v += dv) {
            const Color s = texels[std::size_t(v >> 16) * tw + (u >> 16)];
            Put(d + i, s.r, s.g, s.b, s.a, blend);
        }
        return;
    }
    for (int i = 0; i < n; ++i, r += dr, g += dg, b += db, a += da, u += du, v += dv) {
        const Color s = texels[std::size_t(v >> 16) * tw + (u >> 16)];
        Put(d + i, Div255((unsigned(r) >> 16) * s.r), Div255((unsigned(g) >> 16) * s.g),
            Div255((unsigned(b) >> 16) * s.b), Div255((unsigned(a) >> 16) * s.a), blend);
    }
}

void Triangle(const Target& t, SDL_Vertex v0, SDL_Vertex v1, SDL_Vertex v2, const Image* tex, bool blend) {
    float area = Edge(v0.position, v1.position, v2.position.x, v2.position.y);
    if (!(std::fabs(area) > 1e-8f)) return;  // also drops NaN
    if (area < 0.0f) {
        std::swap(v1, v2);
        area = -area;
    }
    const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
    float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    int yStart = std::max(t.y0, int(std::floor(minY)));
    int yEnd = std::min(t.y1 - 1, int(std::ceil(maxY)));
    int xMin = std::max(t.x0, int(std::floor(minX)));
    int xMax = std::min(t.x1 - 1, int(std::ceil(maxX)));
    if (yStart > yEnd || xMin > xMax) return;

    // Edge i is opposite vertex i: w0 from (p1, p2), w1 from (p2, p0), w2 from (p0, p1).
    const SDL_FPoint* ea[3] = {&p1, &p2, &p0};
    const SDL_FPoint* eb[3] = {&p2, &p0, &p1};
    float dwdx[3], dwdy[3];
    bool tl[3];
    for (int i = 0; i < 3; ++i) {
        dwdx[i] = -(eb[i]->y - ea[i]->y);
        dwdy[i] = eb[i]->x - ea[i]->x;
        tl[i] = TopLeft(*ea[i], *eb[i]);
    }

    // Attribute planes: value at pixel centre = a00 + dadx * x + dady * y.
    const float inv = 1.0f / area;
    const SDL_Vertex* vs[3] = {&v0, &v1, &v2};
    float attr[3][6];  // per vertex: r g b a u v
    for (int i = 0; i < 3; ++i) {
        attr[i][0] = vs[i]->color.r;
        attr[i][1] = vs[i]->color.g;
        attr[i][2] = vs[i]->color.b;
        attr[i][3] = vs[i]->color.a;
        attr[i][4] = vs[i]->tex_coord.x;
        attr[i][5] = vs[i]->tex_coord.y;
    }
    const bool uniform = !tex && std::equal(&attr[0][0], &attr[0][4], &attr[1][0]) &&
                         std::equal(&attr[0][0], &attr[0][4], &attr[2][0]);
    float dadx[6], dady[6], a00[6];
    {
        // w_i at the origin.
        float w0o[3];
        for (int i = 0; i < 3; ++i) w0o[i] = Edge(*ea[i], *eb[i], 0.0f, 0.0f);
        for (int k = 0; k < 6; ++k) {
            dadx[k] = (dwdx[0] * attr[0][k] + dwdx[1] * attr[1][k] + dwdx[2] * attr[2][k]) * inv;
            dady[k] = (dwdy[0] * attr[0][k] + dwdy[1] * attr[1][k] + dwdy[2] * attr[2][k]) * inv;
            a00[k] = (w0o[0] * attr[0][k] + w0o[1] * attr[1][k] + w0o[2] * attr[2][k]) * inv;
        }
    }
    const bool sameColor = std::equal(&attr[0][0], &attr[0][4], &attr[1][0]) &&
                           std::equal(&attr[0][0], &attr[0][4], &attr[2][0]);
    const std::uint32_t flat = Pack(v0.color.r, v0.color.g, v0.color.b, 255);
    const bool flatOpaque = uniform && (!blend || v0.color.a == 255);
    const int tw = tex ? tex->Width() : 0, th = tex ? tex->Height() : 0;
    const Color* texels = tex ? tex->Data() : nullptr;

    for (int y = yStart; y <= yEnd; ++y) {
        const float py = float(y) + 0.5f;
        // The span of pixel centres inside all three edges.
        float lo = float(xMin), hi = float(xMax);
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            float wAtZero = Edge(*ea[i], *eb[i], 0.0f, py);  // w at x = 0 on this row
            if (dwdx[i] > 0.0f) {
                float bound = -wAtZero / dwdx[i] - 0.5f;  // first pixel index whose centre is inside
                float first = tl[i] ? std::ceil(bound) : std::floor(bound) + 1.0f;
                lo = std::max(lo, first);
            } else if (dwdx[i] < 0.0f) {
                float bound = -wAtZero / dwdx[i] - 0.5f;
                float last = tl[i] ? std::floor(bound) : std::ceil(bound) - 1.0f;
                hi = std::min(hi, last);
            } else if (wAtZero < 0.0f || (wAtZero == 0.0f && !tl[i])) {
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        const int xs = int(lo), xe = int(hi);
        auto* row = reinterpret_cast<std::uint32_t*>(t.pixels + std::ptrdiff_t(y) * t.pitch);
        if (flatOpaque) {
            std::fill(row + xs, row + xe + 1, flat);
            continue;
        }
        // Values at both span ends, clamped: in between, linear steps stay in range.
        const int n = xe - xs + 1;
        const float pxs = float(xs) + 0.5f, pxe = float(xe) + 0.5f;
        int fixedStart[6], fixedStep[6];
        for (int k = 0; k < 6; ++k) {
            if (k >= 4 && !texels) {
                fixedStart[k] = fixedStep[k] = 0;
                continue;
            }
            // Colours in 0..255, texel coordinates in 0..size (exclusive).
            const float size = k == 4 ? float(tw) : k == 5 ? float(th) : 1.0f;
            const float scale = 65536.0f * size;
            // Colours round to nearest (float error must not turn 255 into 254); texels floor.
            const float hiV = k >= 4 ? scale - 1.0f : 255.0f * 65536.0f + 65535.0f;
            const float half = k >= 4 ? 0.0f : 32768.0f;
            float vs = std::clamp((a00[k] + dadx[k] * pxs + dady[k] * py) * scale + half, 0.0f, hiV);
            float ve = std::clamp((a00[k] + dadx[k] * pxe + dady[k] * py) * scale + half, 0.0f, hiV);
            fixedStart[k] = int(vs);
            fixedStep[k] = n > 1 ? int((ve - vs) / float(n - 1)) : 0;
        }
        SpanFn(row + xs, n, fixedStart, fixedStep, texels, tw, blend, uniform || (tex && sameColor));
    }
}

} // namespace

void SoftwareRasterizer::Draw(SDL_Surface* target, const SDL_Rect* clip, const SDL_Vertex* v, int count,
                              const Image* texture, bool blend) {
    // A window's XRGB picture has the same layout; its alpha byte is ignored.
    if (!target || !v || count < 3 ||
        (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return;
    if (texture && texture->Empty()) texture = nullptr;
    Target t{static_cast<std::uint8_t*>(target->pixels), target->pitch, 0, 0, target->w, target->h};
    if (clip) {
        t.x0 = std::max(0, clip->x);
        t.y0 = std::max(0, clip->y);
        t.x1 = std::min(target->w, clip->x + clip->w);
        t.y1 = std::min(target->h, clip->y + clip->h);
        if (t.x0 >= t.x1 || t.y0 >= t.y1) return;
    }
    bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    for (int i = 0; i + 2 < count; i += 3) Triangle(t, v[i], v[i + 1], v[i + 2], texture, blend);
    if (locked) SDL_UnlockSurface(target);
}

} // namespace eng
