#include "world/TrackArt.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/render/MeshShape.h"

namespace game {

using eng::Color;
using eng::Mat4;
using eng::Mesh;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;
using eng::shapes::Shade;

namespace {
constexpr float kPi = 3.14159265f;

Color Mix(Color a, Color b, float t) { return eng::Lerp(a, b, t); }

// A colour nudged lighter or darker by up to `amount`.
Color Vary(TrackArt::Rng& rng, Color c, float amount) { return Shade(c, 1.0f + rng.Range(-amount, amount)); }

float SmoothTrackHeight(const TrackLine* track, float x) {
    if (!track || track->empty()) return 0.0f;
    float sum = 0.0f;
    for (int k = -4; k <= 4; ++k) sum += track->HeightAt(x + float(k) * 12.0f);
    return sum / 9.0f;
}

// A few octaves of sines with seeded phases, in 0..1.
struct Waves {
    float phase[4], freq[4];
    Waves(TrackArt::Rng& rng, float wavelength) {
        for (int i = 0; i < 4; ++i) {
            phase[i] = rng.Range(0.0f, 2.0f * kPi);
            freq[i] = 2.0f * kPi / wavelength * float(1 << i) * rng.Range(0.8f, 1.2f);
        }
    }
    float At(float x) const {
        float y = 0.0f, w = 1.0f, sum = 0.0f;
        for (int i = 0; i < 4; ++i) {
            y += w * std::sin(x * freq[i] + phase[i]);
            sum += w;
            w *= 0.5f;
        }
        return 0.5f + 0.5f * y / sum;
    }
};

} // namespace

Mesh TrackArt::Strip(std::span<const Vec2> line, float thickness, float z, Color top, Color bottom) {
    Mesh m;
    for (std::size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1], b = line[i];
        if (b.x <= a.x) continue;
        m.AddQuad({{a.x, a.y - thickness, z}, bottom, {0, 1}}, {{a, z}, top, {0, 0}}, {{b, z}, top, {1, 0}},
                  {{b.x, b.y - thickness, z}, bottom, {1, 1}});
    }
    return m;
}

Mesh TrackArt::Terrain(std::span<const Vec2> line, float z0, float z1, Color verge, Color earth) {
    Mesh m;
    const Color farVerge = Shade(verge, 0.78f), farEarth = Shade(earth, 0.8f);
    for (std::size_t i = 1; i < line.size(); ++i) {
        Vec2 a = line[i - 1], b = line[i];
        float dx = b.x - a.x, dy = b.y - a.y;
        if (dx <= 0.0f && std::fabs(dy) < 1e-6f) continue;
        float slope = dx > 1e-6f ? std::fabs(dy / dx) : 100.0f;
        float bare = std::clamp((slope - 0.9f) / 1.1f, 0.0f, 1.0f);
        Color n = Mix(verge, earth, bare), f = Mix(farVerge, farEarth, bare);
        // Clockwise seen from above, as the road band.
        m.AddQuad({{a, z0}, n, {0, 0}}, {{a, z1}, f, {0, 1}}, {{b, z1}, f, {1, 1}}, {{b, z0}, n, {1, 0}});
    }
    return m;
}

Mesh TrackArt::GroundFace(const TrackLine& line, float floor, float z, const WorldLook& look, std::uint32_t seed) {
    Rng rng(seed);
    const auto& pts = line.points();
    Mesh m = Mesh::ProfileFill(pts, floor, z, look.ground, look.groundDark);
    // Strata: darker bands that follow the surface a few metres down.
    for (float depth : {2.6f, 5.5f, 9.0f}) {
        std::vector<Vec2> layer;
        layer.reserve(pts.size());
        for (Vec2 p : pts) layer.push_back({p.x, p.y - depth});
        Color c = Mix(look.ground, look.groundDark, 0.35f + depth * 0.04f);
        m.Append(Strip(layer, 0.35f + depth * 0.05f, z - 0.004f, c, Mix(c, look.groundDark, 0.5f)));
    }
    // Stones in the face.
    float x = line.minX();
    while (x < line.maxX()) {
        x += rng.Range(1.5f, 4.5f);
        if (line.InGap(x, 1.0f)) continue;
        float surface = line.HeightAt(x);
        float y = surface - rng.Range(0.8f, std::max(1.0f, std::min(14.0f, surface - floor - 1.0f)));
        float r = rng.Range(0.12f, 0.45f);
        Color c = rng.Next() < 0.5f ? Shade(look.ground, rng.Range(1.15f, 1.35f)) : Shade(look.groundDark, rng.Range(0.7f, 0.9f));
        std::vector<Vec2> outline;
        int n = 7;
        for (int k = 0; k < n; ++k) {
            float a = float(k) / float(n) * 2.0f * kPi;
            float rr = r * rng.Range(0.75f, 1.2f);
            outline.push_back({x + std::cos(a) * rr * 1.4f, y + std::sin(a) * rr});
        }
        m.Append(eng::shapes::Flat(outline, z - 0.008f, c));
    }
    // Top soil or grass lip along the edge.
    m.Append(Strip(pts, 0.45f, z - 0.012f, Shade(look.verge, 0.82f), Mix(look.verge, look.ground, 0.7f)));
    m.Append(Strip(pts, 0.12f, z - 0.014f, Shade(look.verge, 1.05f), Shade(look.verge, 0.9f)));
    return m;
}

Mesh TrackArt::RidgeMesh(const Ridge& r, const TrackLine* track, std::vector<Vec2>* outlineOut) {
    Rng rng(r.seed);
    Waves waves(rng, std::max(r.wavelength, 1.0f));
    Waves detail(rng, std::max(r.wavelength * 0.23f, 1.0f));
    std::vector<Vec2> outline;
    const float step = std::max(r.step, 0.5f);
    if (r.style == RidgeStyle::Skyline) {
        // Blocks of buildings with flat roofs and straight walls.
        float x = r.x0;
        while (x < r.x1) {
            float w = rng.Range(0.4f, 1.2f) * r.wavelength * 0.3f;
            float h = r.base + r.follow * SmoothTrackHeight(track, x) + r.amplitude * rng.Range(0.25f, 1.0f);
            outline.push_back({x, h});
            outline.push_back({x + w, h});
            x += w + 0.01f;
        }
    } else {
        for (float x = r.x0; x <= r.x1 + step * 0.5f; x += step) {
            float v = waves.At(x);
            float d = detail.At(x);
            float shape = v;
            switch (r.style) {
            case RidgeStyle::Rolling: shape = 0.85f * v + 0.15f * d; break;
            case RidgeStyle::Jagged: shape = 0.6f * v + 0.4f * (1.0f - std::fabs(2.0f * d - 1.0f)); break;
            case RidgeStyle::Mesa: {
                float t = std::clamp((v - 0.45f) / 0.12f, 0.0f, 1.0f);
                shape = 0.2f + 0.75f * t * t * (3.0f - 2.0f * t) + 0.05f * d;
                break;
            }
            case RidgeStyle::Cliffs: shape = std::pow(v, 0.6f) * 0.9f + 0.1f * d; break;
            case RidgeStyle::Dunes: {
                // Sharp crests with long, smooth flanks.
                float c = 1.0f - std::fabs(2.0f * v - 1.0f);
                shape = 0.25f + 0.7f * c * c * (3.0f - 2.0f * c) + 0.05f * d;
                break;
            }
            case RidgeStyle::Skyline: break;
            }
            outline.push_back({x, r.base + r.follow * SmoothTrackHeight(track, x) + r.amplitude * shape});
        }
    }
    Mesh m = Mesh::ProfileFill(outline, r.bottom, r.z, r.top, r.foot);
    if (outlineOut) *outlineOut = std::move(outline);
    return m;
}

void TrackArt::Silhouettes(Mesh& into, std::span<const Vec2> outline, float z, WorldLook::Props kind, Color color,
                           float spacing, float scale, Rng& rng) {
    if (outline.size() < 2 || spacing <= 0.0f) return;
    auto heightAt = [&](float x) {
        for (std::size_t i = 1; i < outline.size(); ++i)
            if (outline[i].x >= x) {
                Vec2 a = outline[i - 1], b = outline[i];
                return b.x - a.x < 1e-4f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
        return outline.back().y;
    };
    const float zf = z - 0.05f;
    for (float x = outline.front().x; x < outline.back().x; x += spacing * rng.Range(0.5f, 1.5f)) {
        float y = heightAt(x) - 0.15f * scale;
        Color c = Vary(rng, color, 0.06f);
        if (kind == WorldLook::Props::Trees) {
            float h = scale * rng.Range(0.7f, 1.4f);
            int tiers = 2 + rng.Int(2);
            for (int t = 0; t < tiers; ++t) {
                float w = h * (0.55f - 0.12f * float(t)), y0 = y + h * (0.15f + 0.25f * float(t));
                Vec2 tri[3] = {{x - w * 0.5f, y0}, {x + w * 0.5f, y0}, {x, y0 + h * 0.45f}};
                into.Append(eng::shapes::Flat(tri, zf, c));
            }
        } else if (kind == WorldLook::Props::Mesas) {
            if (rng.Next() < 0.5f) continue;
            float h = scale * rng.Range(0.6f, 1.1f), w = h * 0.14f;
            Vec2 trunk[4] = {{x - w, y}, {x - w, y + h}, {x + w, y + h}, {x + w, y}};
            into.Append(eng::shapes::Flat(trunk, zf, c));
            Vec2 arm[4] = {{x + w, y + h * 0.45f}, {x + w, y + h * 0.55f}, {x + w * 3.0f, y + h * 0.55f}, {x + w * 3.0f, y + h * 0.45f}};
            into.Append(eng::shapes::Flat(arm, zf, c));
            Vec2 up[4] = {{x + w * 2.0f, y + h * 0.45f}, {x + w * 2.0f, y + h * 0.8f}, {x + w * 3.0f, y + h * 0.8f}, {x + w * 3.0f, y + h * 0.45f}};
            into.Append(eng::shapes::Flat(up, zf, c));
        } else if (kind == WorldLook::Props::Cranes) {
            if (rng.Next() < 0.65f) continue;
            float h = scale * rng.Range(1.6f, 2.4f), leg = h * 0.05f, span = h * 0.35f;
            for (float lx : {x - span * 0.5f, x + span * 0.5f}) {
                Vec2 l[4] = {{lx - leg, y}, {lx - leg, y + h}, {lx + leg, y + h}, {lx + leg, y}};
                into.Append(eng::shapes::Flat(l, zf, c));
            }
            float boomY = y + h * 0.92f, len = h * 1.1f;
            Vec2 boom[4] = {{x - len * 0.35f, boomY}, {x - len * 0.35f, boomY + leg * 2.5f}, {x + len, boomY + leg * 2.5f}, {x + len, boomY}};
            into.Append(eng::shapes::Flat(boom, zf, c));
            Vec2 cab[4] = {{x - leg * 3.0f, boomY - leg * 4.0f}, {x - leg * 3.0f, boomY}, {x + leg * 3.0f, boomY}, {x + leg * 3.0f, boomY - leg * 4.0f}};
            into.Append(eng::shapes::Flat(cab, zf, c));
        } else if (kind == WorldLook::Props::Palms) {
            if (rng.Next() < 0.7f) continue;
            float h = scale * rng.Range(0.7f, 1.2f), w = h * 0.04f, lean = h * rng.Range(-0.15f, 0.15f);
            Vec2 trunk[4] = {{x - w, y}, {x + lean - w * 0.6f, y + h}, {x + lean + w * 0.6f, y + h}, {x + w, y}};
            into.Append(eng::shapes::Flat(trunk, zf, c));
            for (int f = 0; f < 5; ++f) {
                float a = kPi * (0.1f + 0.2f * float(f));
                Vec2 top{x + lean, y + h}, tip{top.x + std::cos(a) * h * 0.4f, top.y + std::sin(a) * h * 0.15f - h * 0.12f};
                Vec2 leaf[3] = {top, tip, {top.x + std::cos(a) * h * 0.2f, top.y + h * 0.06f}};
                into.Append(eng::shapes::Flat(leaf, zf, c));
            }
        } else if (kind == WorldLook::Props::Streets) {
            // Lit windows on the faces of the skyline's blocks.
            const Color lamp = Mix(Color(255, 210, 120), c, 0.25f);
            float top = heightAt(x + 0.01f);
            for (float wy = top - scale * 0.12f; wy > top - scale * 1.6f; wy -= scale * 0.14f) {
                if (rng.Next() < 0.45f) continue;
                Vec2 win[4] = {{x, wy - scale * 0.07f}, {x, wy}, {x + scale * 0.06f, wy}, {x + scale * 0.06f, wy - scale * 0.07f}};
                into.Append(eng::shapes::Flat(win, zf, lamp));
            }
        } else if (kind == WorldLook::Props::Crystals) {
            if (rng.Next() < 0.4f) continue;
            float h = scale * rng.Range(0.4f, 1.2f), w = h * 0.22f;
            Vec2 spike[3] = {{x - w, y}, {x + w, y}, {x + rng.Range(-0.2f, 0.2f) * w, y + h}};
            into.Append(eng::shapes::Flat(spike, zf, c));
        } else if (kind == WorldLook::Props::Rocks) {
            if (rng.Next() < 0.6f) continue;
            float h = scale * rng.Range(0.3f, 0.7f);
            Vec2 rock[5] = {{x - h, y}, {x - h * 0.7f, y + h * 0.6f}, {x, y + h}, {x + h * 0.8f, y + h * 0.5f}, {x + h * 1.1f, y}};
            into.Append(eng::shapes::Flat(rock, zf, c));
        }
    }
}

Mesh TrackArt::Cloud(Rng& rng, float size, Color light, Color shade) {
    Mesh m;
    int puffs = 4 + rng.Int(3);
    // A flat-bottomed base, then puffs on top: lighter toward their middles.
    std::vector<Vec2> base = eng::shapes::Ellipse({0.0f, 0.0f}, {size * 1.1f, size * 0.28f}, 20);
    m.Append(eng::shapes::Flat(base, 0.0f, shade));
    for (int i = 0; i < puffs; ++i) {
        float t = (float(i) + 0.5f) / float(puffs) - 0.5f;
        float r = size * rng.Range(0.3f, 0.5f) * (1.0f - std::fabs(t) * 0.9f);
        Vec2 c{t * size * 1.7f, r * 0.45f + size * 0.05f};
        Mesh puff = Mesh::Disc(r, 18, light, Mix(light, shade, 0.55f));
        m.Append(puff, Mat4::Translate({c.x, c.y, -0.02f * float(i + 1)}));
    }
    return m;
}

Mesh TrackArt::Sun(float radius, Color sun) {
    Mesh m;
    m.Append(Mesh::Disc(radius * 4.0f, 32, sun.WithAlpha(70), sun.WithAlpha(0)));
    m.Append(Mesh::Disc(radius * 1.9f, 32, sun.WithAlpha(150), sun.WithAlpha(0)), Mat4::Translate({0, 0, -1}));
    m.Append(Mesh::Disc(radius, 32, Shade(sun, 1.08f), sun), Mat4::Translate({0, 0, -2}));
    return m;
}

Mesh TrackArt::Sea(float x0, float x1, float y, float z0, float z1, Color nearColor, Color farColor) {
    Vec2 line[2] = {{x0, y}, {x1, y}};
    Mesh m = Mesh::Band(line, z0, z1, nearColor, farColor);
    // A few lighter streaks of reflected sky.
    Rng rng(7);
    for (int i = 0; i < 40; ++i) {
        float z = z0 + (z1 - z0) * std::pow(rng.Next(), 2.0f) * 0.4f;
        float x = rng.Range(x0, x1), len = rng.Range(6.0f, 20.0f) * (1.0f + (z - z0) / 60.0f);
        Vec2 s[2] = {{x, y + 0.01f}, {x + len, y + 0.01f}};
        m.Append(Mesh::Band(s, z, z + 0.4f + (z - z0) * 0.01f, Shade(nearColor, 1.25f), Shade(farColor, 1.2f)));
    }
    return m;
}

Mesh TrackArt::MudPatch(const TrackLine& line, float x0, float x1, float zNear, float zFar, const WorldLook& look,
                        std::uint32_t seed) {
    Rng rng(seed);
    std::vector<Vec2> section;
    section.push_back({x0, line.HeightAt(x0) + 0.01f});
    for (Vec2 p : line.points())
        if (p.x > x0 && p.x < x1) section.push_back({p.x, p.y + 0.01f});
    section.push_back({x1, line.HeightAt(x1) + 0.01f});
    // Ragged ends: the patch fades into the road over a metre.
    Mesh m = Mesh::Band(section, zNear + 0.05f, zFar - 0.05f, look.mud, Shade(look.mud, 0.85f));
    auto lie = [&](float x, float z, Vec2 radii, Color c) {
        Vec2 n = line.NormalAt(x);
        float slope = std::atan2(-n.x, n.y) * 180.0f / kPi;
        std::vector<Vec2> puddle = eng::shapes::Ellipse({}, radii, 14);
        Mesh flat = eng::shapes::Flat(puddle, 0.0f, c);
        // Lay the xy outline into the road's plane (xz), tipped with the slope.
        m.Append(flat, Mat4::TRS({x, line.HeightAt(x) + 0.02f, z}, Quat::Euler(0, 0, slope) * Quat::Euler(90, 0, 0),
                                 Vec3::One()));
    };
    for (float x = x0 + 0.8f; x < x1 - 0.8f; x += rng.Range(0.8f, 2.0f)) {
        float z = rng.Range(zNear + 0.4f, zFar - 0.4f);
        Color wet = Mix(Shade(look.mud, 1.25f), look.skyBottom, 0.25f);
        if (rng.Next() < 0.45f)
            lie(x, z, {rng.Range(0.4f, 1.2f), rng.Range(0.2f, 0.45f)}, wet);
        else
            lie(x, z, {rng.Range(0.2f, 0.5f), rng.Range(0.1f, 0.25f)}, Shade(look.mud, 0.75f));
    }
    return m;
}

Mesh TrackArt::Conifer(Rng& rng, float h, Color crown, Color trunk) {
    Mesh m;
    m.Append(Mesh::Box({h * 0.07f, h * 0.3f, h * 0.07f}, trunk), Mat4::Translate({0, h * 0.15f, 0}));
    int tiers = 3;
    for (int t = 0; t < tiers; ++t) {
        float w = h * (0.52f - 0.13f * float(t));
        float y0 = h * (0.18f + 0.24f * float(t));
        float top = y0 + h * (0.42f - 0.04f * float(t));
        Vec2 tri[3] = {{-w * 0.5f, y0}, {0.0f, top}, {w * 0.5f, y0}};
        Color c = Shade(crown, 0.82f + 0.1f * float(t) + rng.Range(-0.04f, 0.04f));
        m.Append(eng::shapes::Extrude(tri, w * 0.75f, c));
    }
    return m;
}

Mesh TrackArt::Broadleaf(Rng& rng, float h, Color crown, Color trunk) {
    Mesh m;
    m.Append(Mesh::Box({h * 0.09f, h * 0.5f, h * 0.09f}, trunk), Mat4::Translate({0, h * 0.25f, 0}));
    float r = h * 0.3f;
    struct Blob {
        float x, y, rx, ry, shade;
    };
    const Blob blobs[] = {{-0.45f, 0.55f, 0.7f, 0.6f, 0.8f},
                          {0.5f, 0.6f, 0.65f, 0.55f, 0.86f},
                          {0.0f, 0.78f, 0.95f, 0.75f, 1.0f},
                          {0.15f, 0.95f, 0.6f, 0.5f, 1.08f}};
    for (const Blob& b : blobs) {
        auto outline = eng::shapes::Ellipse({b.x * r, h * b.y}, {b.rx * r, b.ry * r}, 16);
        m.Append(eng::shapes::Extrude(outline, r * 1.6f * b.rx, Shade(crown, b.shade + rng.Range(-0.05f, 0.05f))));
    }
    return m;
}

Mesh TrackArt::Bush(Rng& rng, float size, Color color) {
    Mesh m;
    // Three domes, the middle one tallest and in front.
    const int order[3] = {0, 2, 1};
    for (int i : order) {
        float x = (float(i) - 1.0f) * size * 0.55f;
        float rx = size * rng.Range(0.45f, 0.6f) * (i == 1 ? 1.2f : 1.0f);
        float ry = size * rng.Range(0.55f, 0.75f) * (i == 1 ? 1.25f : 1.0f);
        std::vector<Vec2> dome;
        for (int k = 0; k <= 10; ++k) {
            float a = float(k) / 10.0f * kPi;
            dome.push_back({x + std::cos(a) * rx, std::sin(a) * ry});
        }
        float depth = size * (i == 1 ? 1.0f : 0.8f);
        m.Append(eng::shapes::Extrude(dome, depth, Shade(color, 0.88f + 0.12f * float(i == 1) + rng.Range(-0.05f, 0.05f)),
                                      Shade(color, 0.7f)));
    }
    return m;
}

Mesh TrackArt::Rock(Rng& rng, float size, Color color) {
    std::vector<Vec2> outline;
    int n = 8;
    for (int k = 0; k < n; ++k) {
        float a = float(k) / float(n) * 2.0f * kPi;
        float rx = size * rng.Range(0.8f, 1.15f), ry = size * 0.7f * rng.Range(0.7f, 1.2f);
        outline.push_back({std::cos(a) * rx, std::max(-0.15f * size, std::sin(a) * ry) + 0.15f * size});
    }
    return eng::shapes::Extrude(outline, size * 1.3f, Vary(rng, color, 0.08f));
}

Mesh TrackArt::Cactus(Rng& rng, float h, Color color) {
    Mesh m;
    float w = h * 0.09f;
    auto capsule = [&](Vec2 from, float len, float width) {
        std::vector<Vec2> o;
        o.push_back({from.x + width, from.y});
        for (int k = 0; k <= 8; ++k) {
            float a = float(k) / 8.0f * kPi;
            o.push_back({from.x + std::cos(a) * width, from.y + len + std::sin(a) * width});
        }
        o.push_back({from.x - width, from.y});
        return o;
    };
    Color c = Vary(rng, color, 0.08f);
    m.Append(eng::shapes::Extrude(capsule({0, 0}, h - w, w), w * 2.0f, c));
    for (int side : {-1, 1}) {
        if (side > 0 && rng.Next() < 0.15f) continue;
        float y = h * rng.Range(0.35f, 0.55f), reach = w * 2.6f;
        float x = float(side) * reach;
        Vec2 bar[4] = {{0.0f, y}, {0.0f, y + w * 1.2f}, {x, y + w * 1.2f}, {x, y}};
        if (side < 0) std::reverse(std::begin(bar), std::end(bar));
        m.Append(eng::shapes::Extrude(bar, w * 1.6f, Shade(c, 0.92f)));
        m.Append(eng::shapes::Extrude(capsule({x, y}, h * rng.Range(0.2f, 0.3f), w * 0.75f), w * 1.6f, Shade(c, 0.95f)));
    }
    return m;
}

Mesh TrackArt::ContainerStack(Rng& rng, int count) {
    static const Color kColors[] = {{196, 70, 44}, {40, 108, 160}, {222, 140, 40}, {58, 120, 82}, {150, 150, 156},
                                    {120, 52, 44}, {230, 200, 70}};
    Mesh m;
    const Vec3 size{6.06f, 2.59f, 2.44f};
    for (int i = 0; i < count; ++i) {
        Color c = Vary(rng, kColors[rng.Int(int(std::size(kColors)))], 0.06f);
        float dx = i == 0 ? 0.0f : rng.Range(-0.8f, 0.8f);
        float y = size.y * (0.5f + float(i));
        m.Append(Mesh::Box(size, c), Mat4::Translate({dx, y, 0}));
        // Corrugation ribs and door frames on the side toward the camera.
        Color rib = Shade(c, 0.8f);
        for (int k = 0; k < 14; ++k) {
            float x = dx - size.x * 0.5f + 0.35f + float(k) * (size.x - 0.7f) / 13.0f;
            m.Append(Mesh::Box({0.07f, size.y - 0.3f, 0.04f}, rib), Mat4::Translate({x, y, -size.z * 0.5f - 0.02f}));
        }
        Color frame = Shade(c, 0.6f);
        for (float fy : {y - size.y * 0.5f + 0.08f, y + size.y * 0.5f - 0.08f})
            m.Append(Mesh::Box({size.x, 0.14f, 0.05f}, frame), Mat4::Translate({dx, fy, -size.z * 0.5f - 0.03f}));
    }
    return m;
}

Mesh TrackArt::LampPost(float h, Color pole, Color lamp) {
    Mesh m;
    m.Append(Mesh::Box({0.16f, h, 0.16f}, pole), Mat4::Translate({0, h * 0.5f, 0}));
    m.Append(Mesh::Box({1.2f, 0.1f, 0.12f}, pole), Mat4::Translate({-0.55f, h - 0.1f, 0}));
    m.Append(Mesh::Box({0.5f, 0.16f, 0.3f}, Shade(pole, 0.8f)), Mat4::Translate({-1.05f, h - 0.22f, 0}));
    m.Append(Mesh::Box({0.42f, 0.05f, 0.24f}, lamp), Mat4::Translate({-1.05f, h - 0.32f, 0}));
    return m;
}

Mesh TrackArt::FencePiece(Vec2 a, Vec2 b, Color wood) {
    Mesh m;
    m.Append(Mesh::Box({0.12f, 1.1f, 0.12f}, wood), Mat4::Translate({a.x, a.y + 0.45f, 0}));
    Vec2 d = b - a;
    float len = d.Length();
    float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
    for (float h : {0.45f, 0.85f}) {
        Vec2 mid = (a + b) * 0.5f;
        m.Append(Mesh::Box({len, 0.08f, 0.05f}, Shade(wood, 1.08f)),
                 Mat4::TRS({mid.x, mid.y + h, -0.08f}, Quat::Euler(0, 0, angle), Vec3::One()));
    }
    return m;
}

Mesh TrackArt::Ceiling(float x0, float x1, float z, float low, float high, Color rock, Color edge, Rng& rng) {
    Mesh m;
    Waves waves(rng, 70.0f);
    const float step = 3.0f;
    auto lower = [&](float x) { return low + (high - low) * 0.35f * waves.At(x); };
    for (float x = x0; x < x1; x += step) {
        float a = lower(x), b = lower(x + step);
        m.AddQuad({{x, a, z}, edge, {0, 1}}, {{x, high, z}, rock, {0, 0}}, {{x + step, high, z}, rock, {1, 0}},
                  {{x + step, b, z}, edge, {1, 1}});
        if (rng.Next() < 0.45f) {
            float w = rng.Range(1.0f, 3.5f), h = rng.Range(3.0f, 12.0f);
            float cx = x + rng.Range(0.0f, step), y = std::min(a, b) + 0.5f;
            Vec2 tri[3] = {{cx - w, y}, {cx, y - h}, {cx + w, y}};
            m.Append(eng::shapes::Flat(tri, z - 0.02f, Shade(edge, rng.Range(0.8f, 1.0f))));
        }
    }
    return m;
}

Mesh TrackArt::Palm(Rng& rng, float h, Color leaves, Color trunk) {
    Mesh m;
    // A trunk that leans a little, in rings.
    float lean = rng.Range(-0.25f, 0.25f) * h;
    int rings = 7;
    for (int k = 0; k < rings; ++k) {
        float t0 = float(k) / float(rings), t1 = float(k + 1) / float(rings);
        float w = h * (0.085f - 0.03f * t0);
        Vec2 q[4] = {{lean * t0 * t0 - w, h * t0}, {lean * t0 * t0 + w, h * t0}, {lean * t1 * t1 + w * 0.9f, h * t1},
                     {lean * t1 * t1 - w * 0.9f, h * t1}};
        m.Append(eng::shapes::Extrude(q, w * 2.0f, Shade(trunk, k % 2 ? 0.9f : 1.05f)));
    }
    // Fronds: long drooping leaves from the crown.
    Vec2 top{lean, h};
    for (int f = 0; f < 7; ++f) {
        float a = kPi * (0.08f + 0.84f * float(f) / 6.0f) + rng.Range(-0.1f, 0.1f);
        float len = h * rng.Range(0.38f, 0.5f);
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 tip = top + dir * len + Vec2{0.0f, -len * 0.45f};
        Vec2 mid = top + dir * (len * 0.55f) + Vec2{0.0f, len * 0.05f};
        Vec2 side{-dir.y * h * 0.05f, dir.x * h * 0.05f};
        Vec2 leaf[4] = {top, mid - side, tip, mid + side};
        if (dir.x < 0) std::reverse(std::begin(leaf), std::end(leaf));
        m.Append(eng::shapes::Flat(leaf, -0.05f * float(f % 3), Shade(leaves, 0.85f + 0.05f * float(f % 4))));
    }
    return m;
}

Mesh TrackArt::SnowFir(Rng& rng, float h, Color crown, Color snow) {
    Mesh m = Conifer(rng, h, crown, Color(86, 64, 46));
    for (int t = 0; t < 3; ++t) {
        float w = h * (0.52f - 0.13f * float(t));
        float y0 = h * (0.18f + 0.24f * float(t));
        float top = y0 + h * (0.42f - 0.04f * float(t));
        // The snow: the top of each tier, just in front of it.
        float k = t == 2 ? 0.55f : 0.35f;
        Vec2 cap[3] = {{-w * 0.5f * k, top - (top - y0) * k}, {0.0f, top}, {w * 0.5f * k, top - (top - y0) * k}};
        m.Append(eng::shapes::Extrude(cap, w * 0.78f, Shade(snow, rng.Range(0.94f, 1.0f))));
        Vec2 rim[4] = {{-w * 0.5f, y0}, {w * 0.5f, y0}, {w * 0.42f, y0 + h * 0.035f}, {-w * 0.42f, y0 + h * 0.035f}};
        m.Append(eng::shapes::Extrude(rim, w * 0.78f, snow));
    }
    return m;
}

Mesh TrackArt::Snowman(Rng& rng, float h) {
    Mesh m;
    const Color snow(246, 248, 252);
    float r0 = h * 0.24f, r1 = h * 0.17f, r2 = h * 0.12f;
    float y = r0;
    for (float r : {r0, r1, r2}) {
        m.Append(eng::shapes::Extrude(eng::shapes::Ellipse({0.0f, y}, {r, r}, 14), r * 1.8f, Shade(snow, rng.Range(0.92f, 1.0f))));
        y += r + (r == r0 ? r1 : r2) * 0.85f;
    }
    float head = r0 * 2.0f + r1 * 2.0f * 0.85f + r2 * 0.6f;
    Vec2 nose[3] = {{0.0f, head + r2 * 0.15f}, {r2 * 1.1f, head}, {0.0f, head - r2 * 0.15f}};
    std::reverse(std::begin(nose), std::end(nose));
    m.Append(eng::shapes::Flat(nose, -r2 * 1.0f, Color(236, 120, 30)));
    m.Append(Mesh::Box({r2 * 1.6f, r2 * 0.9f, r2 * 1.6f}, Color(30, 30, 36)), Mat4::Translate({0, head + r2 * 1.2f, 0}));
    return m;
}

Mesh TrackArt::Building(Rng& rng, float w, float h, Color wall, Color lit) {
    Mesh m;
    const float depth = 4.0f;
    Color c = Vary(rng, wall, 0.15f);
    m.Append(Mesh::Box({w, h, depth}, c), Mat4::Translate({0, h * 0.5f, depth * 0.5f}));
    m.Append(Mesh::Box({w + 0.3f, 0.3f, depth + 0.3f}, Shade(c, 0.7f)), Mat4::Translate({0, h, depth * 0.5f}));
    // Windows in rows, most of them lit at night.
    const float wx = 1.1f, wy = 1.5f;
    int cols = std::max(1, int((w - 0.8f) / (wx + 0.6f)));
    int rows = std::max(1, int((h - 1.5f) / (wy + 0.9f)));
    float gapX = (w - float(cols) * wx) / float(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k) {
            bool on = rng.Next() < 0.6f;
            Color wc = on ? Vary(rng, lit, 0.1f) : Shade(c, 0.55f);
            float x = -w * 0.5f + gapX + float(k) * (wx + gapX) + wx * 0.5f;
            float y = 1.4f + float(r) * (wy + 0.9f) + wy * 0.5f;
            m.Append(Mesh::Box({wx, wy, 0.05f}, wc), Mat4::Translate({x, y, -0.03f}));
        }
    return m;
}

Mesh TrackArt::Crystal(Rng& rng, float h, Color color, Color glow) {
    Mesh m;
    int n = 2 + rng.Int(3);
    for (int i = 0; i < n; ++i) {
        float hh = h * (i == 0 ? 1.0f : rng.Range(0.4f, 0.75f));
        float w = hh * rng.Range(0.14f, 0.22f);
        float x = i == 0 ? 0.0f : rng.Range(-h * 0.35f, h * 0.35f);
        float tilt = i == 0 ? 0.0f : (x > 0 ? 1.0f : -1.0f) * hh * 0.3f;
        Vec2 shard[5] = {{x - w, 0.0f}, {x + w, 0.0f}, {x + w + tilt * 0.8f, hh * 0.75f}, {x + tilt, hh},
                         {x - w + tilt * 0.8f, hh * 0.75f}};
        Color c = Mix(color, glow, rng.Next() * 0.5f);
        m.Append(eng::shapes::Extrude(shard, w * 1.4f, Shade(c, 1.1f), Shade(c, 0.65f)));
    }
    return m;
}

Mesh TrackArt::Stalagmite(Rng& rng, float h, Color color) {
    float w = h * rng.Range(0.18f, 0.3f);
    Vec2 cone[5] = {{-w, 0.0f}, {w, 0.0f}, {w * 0.35f, h * 0.6f}, {0.0f, h}, {-w * 0.4f, h * 0.55f}};
    return eng::shapes::Extrude(cone, w * 1.5f, Vary(rng, color, 0.1f), Shade(color, 0.6f));
}

Mesh TrackArt::Bridge(float x0, float x1, float y, float floor, float roadNear, float roadFar, Color steel, Color rail) {
    Mesh m;
    const float len = x1 - x0;
    if (len <= 0.0f) return m;
    // The girder's face just in front of the road's near edge, and its lower flange.
    Vec2 deck[2] = {{x0, y - 0.02f}, {x1, y - 0.02f}};
    m.Append(Strip(deck, 1.1f, roadNear - 0.03f, steel, Shade(steel, 0.7f)));
    Vec2 flange[2] = {{x0, y - 1.0f}, {x1, y - 1.0f}};
    m.Append(Strip(flange, 0.18f, roadNear - 0.06f, Shade(steel, 1.15f), Shade(steel, 0.9f)));
    // Piers down into the chasm, evenly spaced.
    int piers = std::max(1, int(len / 14.0f));
    for (int k = 1; k <= piers; ++k) {
        float x = x0 + len * float(k) / float(piers + 1);
        float h = y - 1.0f - floor;
        m.Append(Mesh::Box({1.2f, h, roadFar - roadNear - 0.6f}, Shade(steel, 0.8f)),
                 Mat4::Translate({x, floor + h * 0.5f, (roadNear + roadFar) * 0.5f}));
    }
    // Railings: a low one at the near edge, a taller one at the far edge.
    for (auto [z, h] : {std::pair{roadNear - 0.08f, 0.45f}, std::pair{roadFar + 0.08f, 1.0f}}) {
        for (float x = x0; x <= x1 + 0.01f; x += 2.0f)
            m.Append(Mesh::Box({0.09f, h, 0.09f}, rail), Mat4::Translate({x, y + h * 0.5f, z}));
        m.Append(Mesh::Box({len, 0.08f, 0.1f}, Shade(rail, 1.1f)), Mat4::Translate({x0 + len * 0.5f, y + h, z}));
    }
    return m;
}

std::vector<TrackArt::Placed> TrackArt::PlaceProps(const WorldLook& look, const TrackLine& line, float roadFar,
                                                   float zNear, float zFar, float density, std::uint32_t seed,
                                                   std::span<const Vec2> keepClear) {
    std::vector<Placed> out;
    if (line.empty() || density <= 0.0f) return out;
    Rng rng(seed * 31u + 7u);
    auto clear = [&](float x, float margin) {
        for (Vec2 r : keepClear)
            if (x > r.x - margin && x < r.y + margin) return false;
        return true;
    };
    auto at = [&](float x, float z, float sink = 0.1f) {
        return Mat4::Translate({x, line.HeightAt(x) - sink, z});
    };
    auto steep = [&](float x) { return std::fabs(line.NormalAt(x).x) > 0.55f; };
    const float x0 = line.minX() + 2.0f, x1 = line.maxX() - 2.0f;
    auto spacing = [&](float lo, float hi) { return rng.Range(lo, hi) / std::max(density, 0.05f); };

    switch (look.props) {
    case WorldLook::Props::Trees:
        for (float x = x0; x < x1; x += spacing(2.5f, 6.0f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear + 1.0f, zFar);
            float roll = rng.Next();
            Color crown = Vary(rng, look.prop, 0.12f);
            if (roll < 0.6f)
                out.push_back({Conifer(rng, rng.Range(5.0f, 11.0f), crown, look.propAccent), at(x, z, 0.2f)});
            else if (roll < 0.85f)
                out.push_back({Broadleaf(rng, rng.Range(4.5f, 8.0f), Mix(crown, look.verge, 0.35f), look.propAccent),
                               at(x, z, 0.2f)});
            else if (roll < 0.95f)
                out.push_back({Bush(rng, rng.Range(0.6f, 1.2f), Shade(look.verge, 0.75f)), at(x, rng.Range(roadFar + 0.6f, zNear + 2.0f))});
            else
                out.push_back({Rock(rng, rng.Range(0.4f, 1.0f), Color(128, 124, 116)), at(x, z)});
        }
        break;
    case WorldLook::Props::Cranes:
        for (float x = x0; x < x1; x += spacing(7.0f, 15.0f)) {
            if (line.InGap(x, 5.0f) || steep(x) || !clear(x, 5.0f)) continue;
            float roll = rng.Next();
            if (roll < 0.6f) {
                float z = rng.Range(zNear + 2.0f, zFar);
                float lo = std::min({line.HeightAt(x - 3.0f), line.HeightAt(x), line.HeightAt(x + 3.0f)});
                out.push_back({ContainerStack(rng, 1 + rng.Int(3)), Mat4::Translate({x, lo - 0.05f, z})});
            } else if (roll < 0.85f) {
                out.push_back({LampPost(rng.Range(5.5f, 7.0f), Color(70, 74, 82), Color(255, 236, 170)),
                               at(x, roadFar + 0.9f, 0.0f)});
            } else {
                Mesh bollard = Mesh::Box({0.35f, 0.7f, 0.35f}, Color(230, 190, 40));
                bollard.Append(Mesh::Box({0.37f, 0.14f, 0.37f}, Color(40, 40, 44)), Mat4::Translate({0, 0.15f, 0}));
                out.push_back({std::move(bollard), at(x, roadFar + 0.6f, -0.3f)});
            }
        }
        break;
    case WorldLook::Props::Mesas:
        for (float x = x0; x < x1; x += spacing(4.0f, 11.0f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear, zFar);
            float roll = rng.Next();
            if (roll < 0.5f)
                out.push_back({Rock(rng, rng.Range(0.4f, 2.4f), Mix(look.ground, look.farHills, 0.3f)), at(x, z, 0.2f)});
            else if (roll < 0.88f)
                out.push_back({Cactus(rng, rng.Range(2.5f, 5.5f), look.propAccent), at(x, z)});
            else
                out.push_back({Bush(rng, rng.Range(0.4f, 0.8f), Color(150, 130, 80)), at(x, z)});
        }
        break;
    case WorldLook::Props::Rocks:
        for (float x = x0; x < x1; x += spacing(5.0f, 12.0f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear, zFar);
            if (rng.Next() < 0.55f)
                out.push_back({Rock(rng, rng.Range(0.5f, 2.0f), Color(150, 150, 144)), at(x, z, 0.25f)});
            else
                out.push_back({Conifer(rng, rng.Range(3.0f, 6.0f), look.prop, Color(90, 70, 50)), at(x, z, 0.2f)});
        }
        // A low wooden fence along the road.
        for (float x = x0; x + 2.5f < x1; x += 2.5f) {
            if (line.InGap(x, 1.0f) || line.InGap(x + 2.5f, 1.0f) || !clear(x, 1.0f) || !clear(x + 2.5f, 1.0f)) continue;
            Vec2 a{x, line.HeightAt(x)}, b{x + 2.5f, line.HeightAt(x + 2.5f)};
            out.push_back({FencePiece(a, b, Color(120, 96, 70)), Mat4::Translate({0, 0, roadFar + 0.5f})});
        }
        break;
    case WorldLook::Props::Palms:
        for (float x = x0; x < x1; x += spacing(5.0f, 13.0f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear, zFar);
            float roll = rng.Next();
            if (roll < 0.4f)
                out.push_back({Palm(rng, rng.Range(5.0f, 9.0f), look.prop, look.propAccent), at(x, z, 0.1f)});
            else if (roll < 0.75f)
                out.push_back({Rock(rng, rng.Range(0.3f, 1.6f), Shade(look.ground, 0.95f)), at(x, z, 0.25f)});
            else
                out.push_back({Bush(rng, rng.Range(0.4f, 0.7f), Color(168, 150, 90)), at(x, z)});
        }
        break;
    case WorldLook::Props::Firs:
        for (float x = x0; x < x1; x += spacing(2.5f, 6.5f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear + 1.0f, zFar);
            float roll = rng.Next();
            if (roll < 0.8f)
                out.push_back({SnowFir(rng, rng.Range(4.5f, 10.0f), Vary(rng, look.prop, 0.1f), look.propAccent),
                               at(x, z, 0.2f)});
            else if (roll < 0.88f)
                out.push_back({Snowman(rng, rng.Range(1.4f, 1.9f)), at(x, rng.Range(roadFar + 0.8f, zNear + 2.0f), 0.1f)});
            else
                out.push_back({Rock(rng, rng.Range(0.4f, 1.2f), Color(236, 242, 250)), at(x, z, 0.25f)});
        }
        break;
    case WorldLook::Props::Streets:
        for (float x = x0; x < x1; x += spacing(6.0f, 11.0f)) {
            if (line.InGap(x, 5.0f) || steep(x) || !clear(x, 5.0f)) continue;
            float roll = rng.Next();
            if (roll < 0.55f) {
                float w = rng.Range(5.0f, 9.0f);
                float lo = std::min({line.HeightAt(x - w * 0.5f), line.HeightAt(x), line.HeightAt(x + w * 0.5f)});
                out.push_back({Building(rng, w, rng.Range(7.0f, 16.0f), look.midHills, look.prop),
                               Mat4::Translate({x, lo - 0.3f, rng.Range(zNear + 3.0f, zFar - 3.0f)})});
            } else if (roll < 0.85f) {
                out.push_back({LampPost(rng.Range(5.0f, 6.5f), Color(60, 64, 74), Color(255, 230, 150)),
                               at(x, roadFar + 0.8f, 0.0f)});
            } else {
                Mesh cone = eng::shapes::Extrude(std::vector<Vec2>{{-0.25f, 0.0f}, {0.25f, 0.0f}, {0.05f, 0.75f}, {-0.05f, 0.75f}},
                                                 0.4f, Color(250, 110, 30));
                cone.Append(Mesh::Box({0.34f, 0.1f, 0.42f}, Color(245, 245, 245)), Mat4::Translate({0, 0.4f, 0}));
                out.push_back({std::move(cone), at(x, roadFar + 0.5f, 0.0f)});
            }
        }
        break;
    case WorldLook::Props::Crystals:
        for (float x = x0; x < x1; x += spacing(3.0f, 8.0f)) {
            if (line.InGap(x, 2.0f) || steep(x) || !clear(x, 2.0f)) continue;
            float z = rng.Range(zNear, zFar);
            float roll = rng.Next();
            if (roll < 0.35f)
                out.push_back({Crystal(rng, rng.Range(1.0f, 3.5f), look.prop, look.propAccent), at(x, z, 0.1f)});
            else if (roll < 0.8f)
                out.push_back({Stalagmite(rng, rng.Range(1.5f, 6.0f), Mix(look.ground, look.nearHills, 0.4f)), at(x, z, 0.2f)});
            else
                out.push_back({Rock(rng, rng.Range(0.4f, 1.4f), Shade(look.ground, 0.8f)), at(x, z, 0.25f)});
        }
        break;
    case WorldLook::Props::None: break;
    }
    return out;
}

} // namespace game
