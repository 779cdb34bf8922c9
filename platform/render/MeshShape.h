#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/render/Mesh.h"

namespace eng {

template <class T>
class RecordBuilder;

// One solid of a mesh described in data, built once when its renderer wakes:
//
//   {"kind": "box", "size": [4, 0.8, 1.8], "color": "#FFFFFF", "position": [0, 0.5, 0]}
//   {"kind": "polygon", "points": [[-2, 0], [2, 0], [1.6, 0.9]], "depth": 1.8}
//   {"kind": "wheel", "radius": 0.4, "depth": 0.3, "spokes": 5, "color": tyre,
//    "color2": rim, "color3": spokes, "color4": hub}
//
// Kinds: box (size), disc (radius; color centre, color2 edge), wheel (radius,
// depth = tread width), polygon (points in the xy plane, any simple outline,
// extruded over depth along z, or a flat face toward -z when depth is 0;
// color at its top, color2 at its foot),
// quad (size.x by size.y facing -z; color top, color2 bottom), band (points as a
// profile swept over depth; color near, color2 far) and fill (the area under the
// points down to y = bottom; color top, color2 bottom). An unset color2..color4
// follows color. position, rotation (Euler degrees) and scale place the solid in
// the renderer's object.
struct MeshShape {
    std::string kind = "box";
    Vec3 size{1.0f, 1.0f, 1.0f};
    float radius = 0.5f;
    float depth = 0.0f;
    float bottom = 0.0f;
    int spokes = 5;
    int segments = 24;
    std::vector<Vec2> points;
    Color color = Color::White();
    Color color2 = Color::Clear();
    Color color3 = Color::Clear();
    Color color4 = Color::Clear();
    Vec3 position;
    Vec3 rotation;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    static void Describe(RecordBuilder<MeshShape>& r);

    // The solid's triangles in its object's space. An unknown kind or too few
    // points gives an empty mesh and a reason in `error`.
    Mesh Build(std::string* error = nullptr) const;
};

// Builders the shapes use, for code that makes meshes itself (tracks, props).
namespace shapes {
// Triangles of a simple polygon (either winding) by ear clipping, as index
// triples into `outline`; false if the outline is degenerate.
bool Triangulate(std::span<const Vec2> outline, std::vector<std::uint32_t>& out);
// The outline extruded from z = -depth/2 (front, toward the side-view camera) to
// +depth/2, with walls shaded by which way they face (tops lighter). Drawn in
// back-to-front order, so it may be sorted as one piece. Colours run from
// `color` at the top of the outline to `bottom` at its foot.
Mesh Extrude(std::span<const Vec2> outline, float depth, Color color);
Mesh Extrude(std::span<const Vec2> outline, float depth, Color color, Color bottom);
// A flat face toward -z over any simple outline, top to bottom colour.
Mesh Flat(std::span<const Vec2> outline, float z, Color color);
Mesh Flat(std::span<const Vec2> outline, float z, Color color, Color bottom);
// A closed circle or ellipse outline.
std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radii, int segments);
// A wheel with a tread of `width`: tyre cylinder, sidewall, rim, spokes and hub
// on the face toward -z.
Mesh Tyre(float radius, float width, int spokes, Color tyre, Color rim, Color spoke, Color hub, int segments);
// Below 1 darkens, above 1 lightens toward white.
Color Shade(Color c, float k);
} // namespace shapes

} // namespace eng
