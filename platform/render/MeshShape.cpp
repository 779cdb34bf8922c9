#include "platform/render/MeshShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflect.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"

namespace eng {

void MeshShape::Describe(RecordBuilder<MeshShape>& r) {
    r.Field("kind", &MeshShape::kind)
        .Field("size", &MeshShape::size)
        .Field("radius", &MeshShape::radius)
        .Field("depth", &MeshShape::depth)
        .Field("bottom", &MeshShape::bottom)
        .Field("spokes", &MeshShape::spokes, FieldLimits{0, 64})
        .Field("segments", &MeshShape::segments, FieldLimits{3, 256})
        .Field("points", &MeshShape::points)
        .Field("color", &MeshShape::color)
        .Field("color2", &MeshShape::color2)
        .Field("color3", &MeshShape::color3)
        .Field("color4", &MeshShape::color4)
        .Field("position", &MeshShape::position)
        .Field("rotation", &MeshShape::rotation)
        .Field("scale", &MeshShape::scale);
}

namespace shapes {

Color Shade(Color c, float k) {
    if (k <= 1.0f) return {Color::ToByte(c.R() * k), Color::ToByte(c.G() * k), Color::ToByte(c.B() * k), c.a};
    float t = k - 1.0f;
    return {Color::ToByte(c.R() + (1.0f - c.R()) * t), Color::ToByte(c.G() + (1.0f - c.G()) * t),
            Color::ToByte(c.B() + (1.0f - c.B()) * t), c.a};
}

namespace {
float SignedArea(std::span<const Vec2> p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that
    // touching vertices block an ear.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// The outline without repeated points, counter-clockwise.
std::vector<Vec2> CleanCcw(std::span<const Vec2> outline) {
    std::vector<Vec2> p;
    p.reserve(outline.size());
    for (Vec2 v : outline)
        if (p.empty() || Distance(p.back(), v) > 1e-5f) p.push_back(v);
    while (p.size() > 1 && Distance(p.front(), p.back()) <= 1e-5f) p.pop_back();
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    return p;
}
} // namespace

bool Triangulate(std::span<const Vec2> outline, std::vector<std::uint32_t>& out) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    float area = SignedArea(outline);
    if (std::fabs(area) < 1e-8f) return false;
    // Work on a counter-clockwise index ring.
    std::vector<std::uint32_t> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = std::uint32_t(area > 0.0f ? i : n - 1 - i);
    std::size_t guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            std::uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            float turn = Cross(b - a, c - b);
            if (turn <= 1e-9f) {
                // A straight or reflex corner; straight ones are dropped outright.
                if (std::fabs(turn) <= 1e-9f) {
                    ring.erase(ring.begin() + std::ptrdiff_t(i));
                    clipped = true;
                    break;
                }
                continue;
            }
            bool ear = true;
            for (std::uint32_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(outline[j], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-touching outline: give up on the rest
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return !out.empty();
}

Mesh Flat(std::span<const Vec2> outline, float z, Color color) { return Flat(outline, z, color, color); }

Mesh Flat(std::span<const Vec2> outline, float z, Color color, Color bottom) {
    Mesh m;
    std::vector<std::uint32_t> tris;
    if (!Triangulate(outline, tris)) return m;
    Vec2 mn = outline[0], mx = outline[0];
    for (Vec2 p : outline) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vec2 size{std::max(mx.x - mn.x, 1e-6f), std::max(mx.y - mn.y, 1e-6f)};
    for (Vec2 p : outline) {
        float v = 1.0f - (p.y - mn.y) / size.y;
        m.vertices.push_back({{p, z}, Lerp(color, bottom, v), {(p.x - mn.x) / size.x, v}});
    }
    // Counter-clockwise in xy is clockwise seen from -z once reversed.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) m.indices.insert(m.indices.end(), {tris[t], tris[t + 2], tris[t + 1]});
    return m;
}

Mesh Extrude(std::span<const Vec2> outline, float depth, Color color) { return Extrude(outline, depth, color, color); }

Mesh Extrude(std::span<const Vec2> outline, float depth, Color color, Color bottom) {
    std::vector<Vec2> p = CleanCcw(outline);
    Mesh m;
    if (p.size() < 3) return m;
    float minY = p[0].y, maxY = p[0].y;
    for (Vec2 v : p) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    auto at = [&](float y) { return Lerp(color, bottom, maxY - minY > 1e-6f ? (maxY - y) / (maxY - minY) : 0.0f); };
    const float z0 = -0.5f * depth, z1 = 0.5f * depth;
    // Back cap, facing +z.
    std::vector<std::uint32_t> tris;
    if (Triangulate(p, tris)) {
        auto base = std::uint32_t(m.vertices.size());
        for (Vec2 v : p) m.vertices.push_back({{v, z1}, Shade(at(v.y), 0.7f), {0, 0}});
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            m.indices.insert(m.indices.end(), {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
    }
    // Walls, shaded by the way they face: tops catch the light.
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        Vec2 d = b - a;
        Vec2 n = Vec2{d.y, -d.x}.Normalized();
        float k = n.y > 0.0f ? 0.82f + 0.33f * n.y : 0.82f + 0.27f * n.y;
        Color ca = Shade(at(a.y), k), cb = Shade(at(b.y), k);
        m.AddQuad({{b, z0}, cb, {0, 1}}, {{b, z1}, cb, {0, 0}}, {{a, z1}, ca, {1, 0}}, {{a, z0}, ca, {1, 1}});
    }
    m.Append(Flat(p, z0, color, bottom));
    return m;
}

std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radii, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> out;
    out.reserve(std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        float a = float(i) / float(segments) * 2.0f * Mathf::Pi;
        out.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
    }
    return out;
}

Mesh Tyre(float radius, float width, int spokes, Color tyre, Color rim, Color spoke, Color hub, int segments) {
    Mesh m;
    std::vector<Vec2> ring = Ellipse({}, {radius, radius}, segments);
    const float z0 = -0.5f * width, z1 = 0.5f * width;
    // The tread: only walls, the faces come from the wheel discs.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        Vec2 n = Vec2{b.y - a.y, a.x - b.x}.Normalized();
        Color c = Shade(tyre, n.y > 0.0f ? 0.9f + 0.25f * n.y : 0.9f + 0.3f * n.y);
        m.AddQuad({{b, z0}, c, {0, 1}}, {{b, z1}, c, {0, 0}}, {{a, z1}, c, {1, 0}}, {{a, z0}, c, {1, 1}});
    }
    Mesh face = Mesh::Wheel(radius, spokes, Shade(tyre, 1.08f), rim, spoke, hub, segments);
    m.Append(face, Mat4::Translate({0, 0, z0}));
    return m;
}

} // namespace shapes

Mesh MeshShape::Build(std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return Mesh{};
    };
    const Color c2 = color2 == Color::Clear() ? color : color2;
    const Color c3 = color3 == Color::Clear() ? c2 : color3;
    const Color c4 = color4 == Color::Clear() ? c3 : color4;
    Mesh m;
    if (kind == "box") {
        m = Mesh::Box(size, color);
    } else if (kind == "disc") {
        m = Mesh::Disc(radius, segments, color, c2);
    } else if (kind == "wheel") {
        if (depth > 0.0f)
            m = shapes::Tyre(radius, depth, spokes, color, c2, c3, c4, segments);
        else
            m = Mesh::Wheel(radius, spokes, color, c2, c3, c4, segments);
    } else if (kind == "polygon") {
        if (points.size() < 3) return fail("a polygon needs at least three points");
        m = depth > 0.0f ? shapes::Extrude(points, depth, color, c2) : shapes::Flat(points, 0.0f, color, c2);
        if (m.Empty()) return fail("the polygon's outline is degenerate");
    } else if (kind == "quad") {
        m = Mesh::Quad({size.x, size.y}, color);
        // Quad corners: bottom-left, top-left, top-right, bottom-right.
        if (m.vertices.size() == 4) m.vertices[0].color = m.vertices[3].color = c2;
    } else if (kind == "band") {
        if (points.size() < 2) return fail("a band needs at least two points");
        float d = depth > 0.0f ? depth : 1.0f;
        m = Mesh::Band(points, -0.5f * d, 0.5f * d, color, c2);
    } else if (kind == "fill") {
        if (points.size() < 2) return fail("a fill needs at least two points");
        m = Mesh::ProfileFill(points, bottom, 0.0f, color, c2);
    } else {
        return fail("unknown shape kind '" + kind + "'");
    }
    bool placed = position != Vec3{} || rotation != Vec3{} || scale != Vec3::One();
    if (placed) {
        Mesh moved;
        moved.Append(m, Mat4::TRS(position, Quat::Euler(rotation), scale));
        return moved;
    }
    return m;
}

} // namespace eng
