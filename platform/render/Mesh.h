#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"

namespace eng {

// One corner of a triangle. UVs stay in 0..1: SDL draws textures clamped, not repeated.
struct Vertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

// Triangles in object space. Front faces wind clockwise as seen from outside
// (left-handed), which is what back-face culling keeps. The builders bake a
// little shading into the vertex colours, as there is no lighting.
// Part of a mesh: `vertexCount` vertices from `firstVertex`, and the triangles
// of `indexCount` indices from `firstIndex`, which use only those vertices.
struct MeshRange {
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    void Clear() { vertices.clear(); indices.clear(); }
    // Adds another mesh's triangles, moved by `transform`.
    void Append(const Mesh& other, const Mat4& transform = Mat4::Identity());
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // a b c d clockwise from outside.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void SetColor(Color c);
    void Bounds(Vec3& min, Vec3& max) const;

    // Rectangle in the xy plane facing -z (toward a camera looking along +z),
    // centred on the origin shifted by pivot (0.5, 0.5 = centre; 0, 0 = bottom-left).
    static Mesh Quad(Vec2 size, Color color = Color::White(), Vec2 pivot = {0.5f, 0.5f});
    // Axis-aligned box centred on the origin; top faces lighter, sides and bottom darker.
    static Mesh Box(Vec3 size, Color color = Color::White());
    // Disc in the xy plane facing -z.
    static Mesh Disc(float radius, int segments, Color centre, Color rim);
    // Wheel facing -z: tyre ring, rim disc, spokes and hub, slightly layered toward -z
    // so it reads from the side.
    static Mesh Wheel(float radius, int spokes, Color tyre, Color rim, Color spoke, Color hub, int segments = 24);
    // Surface swept by a profile line (x, y) from depth z0 to z1: the road band.
    // u runs along the line and repeats every uTile metres (0: once over the whole
    // line), split at each repeat so it stays in 0..1; v is 0 at z0 and 1 at z1.
    // colorNear/colorFar tint the z0 and z1 edges.
    static Mesh Band(std::span<const Vec2> profile, float z0, float z1, Color colorNear, Color colorFar,
                     float uTile = 0.0f);
    // The area between a profile line and y = bottom, at depth z, facing -z:
    // the side of the ground under the road, hills and skylines. Vertical colour
    // blend from top (at the line) to bottom; uv maps the bounding box.
    static Mesh ProfileFill(std::span<const Vec2> profile, float bottom, float z, Color top, Color bottomColor);
    // Fan over a polygon (convex, or star-shaped about its centroid) at depth z, facing -z.
    static Mesh Fan(std::span<const Vec2> polygon, float z, Color color);
};

} // namespace eng
