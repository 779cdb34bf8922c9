#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Below 1 darkens; above 1 lightens toward white, so saturated colours keep a lit top.
Color Shade(Color c, float k) {
    if (k <= 1.0f) return {Color::ToByte(c.R() * k), Color::ToByte(c.G() * k), Color::ToByte(c.B() * k), c.a};
    float t = k - 1.0f;
    return {Color::ToByte(c.R() + (1.0f - c.R()) * t), Color::ToByte(c.G() + (1.0f - c.G()) * t),
            Color::ToByte(c.B() + (1.0f - c.B()) * t), c.a};
}
} // namespace

namespace {
// Room for `more` without reserving the exact size: a mesh built from many small
// appends (a long track) must grow geometrically, or each append copies it all.
template <class T>
void Grow(std::vector<T>& v, std::size_t more) {
    if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, v.capacity() * 2));
}
} // namespace

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    auto base = std::uint32_t(vertices.size());
    Grow(vertices, other.vertices.size());
    for (const Vertex& v : other.vertices) vertices.push_back({transform.MultiplyPoint(v.position), v.color, v.uv});
    Grow(indices, other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto base = std::uint32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    auto base = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::SetColor(Color c) {
    for (Vertex& v : vertices) v.color = c;
}

void Mesh::Bounds(Vec3& mn, Vec3& mx) const {
    if (vertices.empty()) {
        mn = mx = {};
        return;
    }
    mn = mx = vertices.front().position;
    for (const Vertex& v : vertices) {
        mn = Min(mn, v.position);
        mx = Max(mx, v.position);
    }
}

Mesh Mesh::Quad(Vec2 size, Color color, Vec2 pivot) {
    Mesh m;
    float x0 = -size.x * pivot.x, y0 = -size.y * pivot.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    m.AddQuad({{x0, y0, 0}, color, {0, 1}}, {{x0, y1, 0}, color, {0, 0}}, {{x1, y1, 0}, color, {1, 0}},
              {{x1, y0, 0}, color, {1, 1}});
    return m;
}

Mesh Mesh::Box(Vec3 size, Color color) {
    Mesh m;
    Vec3 h = size * 0.5f;
    // Corners: bit 0 = +x, bit 1 = +y, bit 2 = +z.
    auto P = [&](int i) { return Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}; };
    struct Face {
        int a, b, c, d;
        float shade;
    };
    // Each face clockwise seen from outside.
    const Face faces[] = {
        {0, 2, 3, 1, 1.00f},  // -z (toward the side-view camera)
        {5, 7, 6, 4, 0.70f},  // +z
        {2, 6, 7, 3, 1.15f},  // +y top
        {4, 0, 1, 5, 0.55f},  // -y bottom
        {4, 6, 2, 0, 0.80f},  // -x
        {1, 3, 7, 5, 0.85f},  // +x
    };
    for (const Face& f : faces) {
        Color c = Shade(color, f.shade);
        m.AddQuad({P(f.a), c, {0, 1}}, {P(f.b), c, {0, 0}}, {P(f.c), c, {1, 0}}, {P(f.d), c, {1, 1}});
    }
    return m;
}

Mesh Mesh::Disc(float radius, int segments, Color centre, Color rim) {
    Mesh m;
    segments = std::max(segments, 3);
    m.vertices.push_back({{0, 0, 0}, centre, {0.5f, 0.5f}});
    for (int i = 0; i < segments; ++i) {
        float a = float(i) / float(segments) * 2.0f * Mathf::Pi;
        float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({{c * radius, s * radius, 0}, rim, {0.5f + 0.5f * c, 0.5f - 0.5f * s}});
    }
    // Angles grow counter-clockwise seen from -z, so (centre, next, this) is clockwise.
    for (int i = 0; i < segments; ++i) {
        auto cur = std::uint32_t(1 + i), next = std::uint32_t(1 + (i + 1) % segments);
        m.indices.insert(m.indices.end(), {0u, next, cur});
    }
    return m;
}

Mesh Mesh::Wheel(float radius, int spokes, Color tyre, Color rim, Color spoke, Color hub, int segments) {
    Mesh m = Disc(radius, segments, tyre, Shade(tyre, 0.8f));
    const float step = 0.01f * radius;  // layers toward the viewer
    m.Append(Disc(radius * 0.68f, segments, rim, Shade(rim, 0.85f)), Mat4::Translate({0, 0, -step}));
    spokes = std::max(spokes, 0);
    float w = radius * 0.09f, inner = radius * 0.12f, outer = radius * 0.64f;
    for (int i = 0; i < spokes; ++i) {
        float a = float(i) / float(spokes) * 2.0f * Mathf::Pi;
        Vec2 d{std::cos(a), std::sin(a)}, n = Perp(d) * w;
        Vec2 p0 = d * inner, p1 = d * outer;
        float z = -2.0f * step;
        // Clockwise seen from -z.
        m.AddQuad({{p0 - n, z}, spoke, {0, 0}}, {{p0 + n, z}, spoke, {0, 1}}, {{p1 + n, z}, spoke, {1, 1}},
                  {{p1 - n, z}, spoke, {1, 0}});
    }
    m.Append(Disc(radius * 0.16f, std::max(segments / 2, 6), hub, Shade(hub, 0.8f)),
             Mat4::Translate({0, 0, -3.0f * step}));
    return m;
}

Mesh Mesh::Band(std::span<const Vec2> profile, float z0, float z1, Color colorNear, Color colorFar, float uTile) {
    Mesh m;
    if (profile.size() < 2) return m;
    float total = 0.0f;
    for (std::size_t i = 1; i < profile.size(); ++i) total += Distance(profile[i - 1], profile[i]);
    float tile = uTile > 0.0f ? uTile : std::max(total, 1e-6f);
    // Points along the line with their distance, split where u wraps.
    struct P {
        Vec2 p;
        float u0, u1;  // u as the end of the previous quad / start of the next
    };
    std::vector<P> pts;
    pts.push_back({profile[0], 0.0f, 0.0f});
    float dist = 0.0f;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        Vec2 a = profile[i - 1], b = profile[i];
        float len = Distance(a, b);
        if (len < 1e-6f) continue;
        float start = dist, end = dist + len;
        float next = (std::floor(start / tile + 1e-6f) + 1.0f) * tile;
        while (next < end - 1e-6f) {
            pts.push_back({Lerp(a, b, (next - start) / len), 1.0f, 0.0f});
            next += tile;
        }
        dist = end;
        float u = dist / tile - std::floor(dist / tile + 1e-6f);
        bool atWrap = u < 1e-5f;
        pts.push_back({b, atWrap ? 1.0f : u, atWrap ? 0.0f : u});
    }
    Color farShade = Shade(colorFar, 0.92f);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const P& a = pts[i - 1];
        const P& b = pts[i];
        float ua = a.u1, ub = b.u0;
        // Clockwise seen from above (+y) when the line runs toward +x and z1 > z0.
        m.AddQuad({{a.p, z0}, colorNear, {ua, 0}}, {{a.p, z1}, farShade, {ua, 1}}, {{b.p, z1}, farShade, {ub, 1}},
                  {{b.p, z0}, colorNear, {ub, 0}});
    }
    return m;
}

Mesh Mesh::ProfileFill(std::span<const Vec2> profile, float bottom, float z, Color top, Color bottomColor) {
    Mesh m;
    if (profile.size() < 2) return m;
    float minX = profile[0].x, maxX = profile[0].x, maxY = profile[0].y;
    for (Vec2 p : profile) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    float w = std::max(maxX - minX, 1e-6f), h = std::max(maxY - bottom, 1e-6f);
    auto uv = [&](Vec2 p) { return Vec2{(p.x - minX) / w, 1.0f - (p.y - bottom) / h}; };
    // The colour a column down from surface point p has at height y.
    auto colourAt = [&](Vec2 p, float y) {
        const float depth = p.y - bottom;
        return depth > 1e-6f ? Lerp(top, bottomColor, std::clamp((p.y - y) / depth, 0.0f, 1.0f)) : top;
    };
    // Columns reach down only to the lowest point of their run, and one quad
    // fills the run below. Long slivers down to the bottom would cost a
    // software rasteriser much of their area twice: every block along a
    // sliver's edges is shaded once for each triangle that touches it.
    constexpr std::size_t kRun = 8;
    for (std::size_t first = 1; first < profile.size(); first += kRun) {
        const std::size_t end = std::min(first + kRun, profile.size());
        float low = profile[first - 1].y, runMinX = profile[first - 1].x, runMaxX = runMinX;
        for (std::size_t i = first; i < end; ++i) {
            low = std::min(low, profile[i].y);
            runMinX = std::min(runMinX, profile[i].x);
            runMaxX = std::max(runMaxX, profile[i].x);
        }
        low = std::max(low, bottom);
        if (low > bottom && runMaxX > runMinX) {
            // Consecutive columns share their sides, so together they span the run's
            // whole width: the quad below fills exactly what they would have. It comes first, so that
            // chunks cut from the mesh hold one run each.
            auto endAt = [&](float x) {
                for (std::size_t i = first - 1; i < end; ++i)
                    if (profile[i].x == x) return profile[i];
                return profile[first - 1];
            };
            const Vec2 l0{runMinX, bottom}, l1{runMinX, low}, r1{runMaxX, low}, r0{runMaxX, bottom};
            m.AddQuad({{l0, z}, bottomColor, uv(l0)}, {{l1, z}, colourAt(endAt(runMinX), low), uv(l1)},
                      {{r1, z}, colourAt(endAt(runMaxX), low), uv(r1)}, {{r0, z}, bottomColor, uv(r0)});
        }
        for (std::size_t i = first; i < end; ++i) {
            Vec2 a = profile[i - 1], b = profile[i];
            if (b.x < a.x) std::swap(a, b);  // keep the winding whichever way the line runs
            if ((a.y <= low && b.y <= low) || b.x <= a.x) continue;
            const Vec2 ab{a.x, low}, bb{b.x, low};
            const Vertex va{{a, z}, top, uv(a)}, vb{{b, z}, top, uv(b)};
            const Vertex vab{{ab, z}, colourAt(a, low), uv(ab)}, vbb{{bb, z}, colourAt(b, low), uv(bb)};
            // A corner on the run's lowest point leaves a triangle.
            if (a.y > low) m.AddTriangle(vab, va, vb);
            if (b.y > low) m.AddTriangle(vab, vb, vbb);
        }
    }
    return m;
}

Mesh Mesh::Fan(std::span<const Vec2> polygon, float z, Color color) {
    Mesh m;
    if (polygon.size() < 3) return m;
    Vec2 c{};
    float area2 = 0.0f;
    Vec2 mn = polygon[0], mx = polygon[0];
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        c += polygon[i];
        area2 += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
        mn = {std::min(mn.x, polygon[i].x), std::min(mn.y, polygon[i].y)};
        mx = {std::max(mx.x, polygon[i].x), std::max(mx.y, polygon[i].y)};
    }
    c /= float(polygon.size());
    Vec2 size{std::max(mx.x - mn.x, 1e-6f), std::max(mx.y - mn.y, 1e-6f)};
    auto uv = [&](Vec2 p) { return Vec2{(p.x - mn.x) / size.x, 1.0f - (p.y - mn.y) / size.y}; };
    m.vertices.push_back({{c, z}, color, uv(c)});
    for (Vec2 p : polygon) m.vertices.push_back({{p, z}, color, uv(p)});
    auto n = std::uint32_t(polygon.size());
    // A counter-clockwise outline (positive area) needs reversing to face -z.
    bool ccw = area2 > 0.0f;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t a = 1 + i, b = 1 + (i + 1) % n;
        if (ccw)
            m.indices.insert(m.indices.end(), {0u, b, a});
        else
            m.indices.insert(m.indices.end(), {0u, a, b});
    }
    return m;
}

} // namespace eng
