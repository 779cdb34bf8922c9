#include "garage/RimArt.h"

#include <array>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 32;
const eng::Color kWhite = eng::Color::White();
// Shading baked into the white vertex colours, as the other meshes do; the
// plate behind a design is darker, so the design reads in a single colour too.
const eng::Color kShade(214, 214, 214);
const eng::Color kPlate(150, 150, 150), kPlateEdge(120, 120, 120);

eng::Vec2 Dir(float a) { return {std::cos(a), std::sin(a)}; }

// A flat ring (annulus) facing -z.
void Ring(eng::Mesh& m, float inner, float outer, float z) {
    for (int i = 0; i < kSegments; ++i) {
        float a0 = float(i) / kSegments * 2 * kPi, a1 = float(i + 1) / kSegments * 2 * kPi;
        eng::Vec2 i0 = Dir(a0) * inner, i1 = Dir(a1) * inner, o0 = Dir(a0) * outer, o1 = Dir(a1) * outer;
        m.AddQuad({{i0, z}, kWhite, {0, 0}}, {{i1, z}, kWhite, {1, 0}}, {{o1, z}, kShade, {1, 1}}, {{o0, z}, kShade, {0, 1}});
    }
}

void Disc(eng::Mesh& m, float radius, float z) { m.Append(eng::Mesh::Disc(radius, kSegments, kWhite, kShade), eng::Mat4::Translate({0, 0, z})); }
void Plate(eng::Mesh& m, float z) { m.Append(eng::Mesh::Disc(0.68f, kSegments, kPlate, kPlateEdge), eng::Mat4::Translate({0, 0, z})); }

// A straight spoke from r0 to r1 along angle a, w wide at the hub and w1 at the rim.
void Spoke(eng::Mesh& m, float a, float r0, float r1, float w0, float w1, float z, float twist = 0.0f) {
    eng::Vec2 d0 = Dir(a), d1 = Dir(a + twist);
    eng::Vec2 n0 = eng::Perp(d0) * w0, n1 = eng::Perp(d1) * w1;
    eng::Vec2 p0 = d0 * r0, p1 = d1 * r1;
    m.AddQuad({{p0 - n0, z}, kWhite, {0, 0}}, {{p0 + n0, z}, kWhite, {0, 1}}, {{p1 + n1, z}, kShade, {1, 1}},
              {{p1 - n1, z}, kShade, {1, 0}});
}

void Spokes(eng::Mesh& m, int n, float r0, float r1, float w0, float w1, float z, float offset = 0.0f, float twist = 0.0f) {
    for (int i = 0; i < n; ++i) Spoke(m, offset + float(i) / float(n) * 2 * kPi, r0, r1, w0, w1, z, twist);
}

struct Model {
    const char* name;
    // Fills part 1 and part 2 of a unit rim; z1 and z2 are the layers of the parts.
    void (*build)(eng::Mesh& part1, eng::Mesh& part2, float z1, float z2);
};

constexpr Model kDesigns[] = {
    {"stock", [](eng::Mesh&, eng::Mesh&, float, float) {}},
    {"five spokes", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 5, 0.12f, 0.66f, 0.13f, 0.09f, z1);
     }},
    {"dish", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Disc(p1, 0.68f, z2);
         Ring(p2, 0.56f, 0.68f, z1);
     }},
    {"mesh", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 12, 0.14f, 0.64f, 0.025f, 0.025f, z1, 0.0f, 0.5f);
         Spokes(p1, 12, 0.14f, 0.64f, 0.025f, 0.025f, z1, 0.26f, -0.5f);
         Ring(p1, 0.6f, 0.68f, z1);
     }},
    {"split five", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 5, 0.14f, 0.66f, 0.05f, 0.035f, z1, -0.12f);
         Spokes(p1, 5, 0.14f, 0.66f, 0.05f, 0.035f, z1, 0.12f);
     }},
    {"turbine", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 9, 0.16f, 0.64f, 0.03f, 0.11f, z1, 0.0f, 0.55f);
     }},
    {"star", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 6, 0.1f, 0.66f, 0.2f, 0.02f, z1);
     }},
    {"ten spokes", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 10, 0.14f, 0.66f, 0.04f, 0.03f, z1);
     }},
    {"three blades", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Spokes(p1, 3, 0.1f, 0.66f, 0.26f, 0.2f, z1, kPi / 2);
     }},
    {"steelie", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Disc(p1, 0.68f, z2);
         for (int i = 0; i < 8; ++i) {
             eng::Vec2 c = Dir(float(i) / 8 * 2 * kPi) * 0.44f;
             p2.Append(eng::Mesh::Disc(0.07f, 12, kShade, kShade), eng::Mat4::Translate({c.x, c.y, z1}));
         }
         Ring(p2, 0.62f, 0.68f, z1);
     }},
    {"deep lip", [](eng::Mesh& p1, eng::Mesh& p2, float z1, float z2) {
         Plate(p2, z2);
         Ring(p1, 0.5f, 0.68f, z1);
         Spokes(p1, 4, 0.12f, 0.52f, 0.09f, 0.07f, z1, kPi / 4);
     }},
};
static_assert(std::size(kDesigns) == std::size_t(RimArt::kModels));

} // namespace

std::string_view RimArt::Name(int model) {
    if (model < 0 || model >= kModels) return "";
    return kDesigns[std::size_t(model)].name;
}

RimArt::Parts RimArt::Build(int model, float radius, float z) {
    Parts parts;
    if (model <= 0 || model >= kModels) return parts;
    const float step = 0.012f; // layers toward the viewer, in rim radii
    eng::Mesh p1, p2, disc;
    kDesigns[std::size_t(model)].build(p1, p2, -2 * step, -step);
    Disc(disc, 0.16f, -3 * step);
    const eng::Mat4 place = eng::Mat4::Translate({0, 0, z - 0.004f}) * eng::Mat4::Scale({radius, radius, radius});
    parts.part1.Append(p1, place);
    parts.part2.Append(p2, place);
    parts.disc.Append(disc, place);
    return parts;
}

} // namespace game
