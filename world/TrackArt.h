#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/render/Mesh.h"
#include "world/TrackLine.h"
#include "world/WorldLook.h"

namespace game {

// The procedural pictures of a track: the ground face, backdrop ridges,
// clouds, the sun and the trackside props of each world. Everything is made
// once when a track loads, from a seed, so a track looks the same every time.
// Meshes use the track's axes: x along the track, y up, z away from the
// side-view camera (its front faces look toward -z).
class TrackArt {
public:
    // Small deterministic random numbers.
    struct Rng {
        std::uint32_t s;
        explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
        float Next() {
            s = s * 1664525u + 1013904223u;
            return float((s >> 8) & 0xFFFFFF) / float(0xFFFFFF);
        }
        float Range(float a, float b) { return a + (b - a) * Next(); }
        int Int(int n) { return n <= 0 ? 0 : int(Next() * float(n)) % n; }
    };

    enum class RidgeStyle { Rolling, Jagged, Mesa, Skyline, Cliffs, Dunes };
    struct Ridge {
        float z = 50.0f;
        float x0 = 0.0f, x1 = 100.0f;
        float base = 0.0f;       // height of the ridge's foot line
        float amplitude = 10.0f;
        float wavelength = 60.0f;
        float follow = 0.0f;     // how much of the track's (smoothed) height it rises with
        float step = 4.0f;
        float bottom = -60.0f;
        RidgeStyle style = RidgeStyle::Rolling;
        eng::Color top, foot;
        std::uint32_t seed = 1;
    };

    // A band of `thickness` under the line at depth z, facing the camera.
    static eng::Mesh Strip(std::span<const eng::Vec2> line, float thickness, float z, eng::Color top,
                           eng::Color bottom);
    // The ground behind the road from z0 back to z1: the verge colour, bare
    // earth where it is too steep to hold it (the walls of a pit).
    static eng::Mesh Terrain(std::span<const eng::Vec2> line, float z0, float z1, eng::Color verge, eng::Color earth);
    // The cut face of the ground under the road's near edge: soil, strata and stones.
    static eng::Mesh GroundFace(const TrackLine& line, float floor, float z, const WorldLook& look,
                                std::uint32_t seed);
    // A ridge line filled down to `bottom`; its outline is handed out for silhouettes.
    static eng::Mesh RidgeMesh(const Ridge& ridge, const TrackLine* track, std::vector<eng::Vec2>* outline = nullptr);
    // Flat tree, cactus or crane shapes standing on a ridge outline.
    static void Silhouettes(eng::Mesh& into, std::span<const eng::Vec2> outline, float z, WorldLook::Props kind,
                            eng::Color color, float spacing, float scale, Rng& rng);
    static eng::Mesh Cloud(Rng& rng, float size, eng::Color light, eng::Color shade);
    static eng::Mesh Sun(float radius, eng::Color sun);
    // A flat sheet of water at height y between depths z0 and z1.
    static eng::Mesh Sea(float x0, float x1, float y, float z0, float z1, eng::Color nearColor, eng::Color farColor);
    // A soft patch of mud lying on the road between x0 and x1, with puddles.
    static eng::Mesh MudPatch(const TrackLine& line, float x0, float x1, float zNear, float zFar,
                              const WorldLook& look, std::uint32_t seed);

    // A rock ceiling over the whole track between heights `low` and `high`, its
    // lower edge ragged and hung with stalactites.
    static eng::Mesh Ceiling(float x0, float x1, float z, float low, float high, eng::Color rock, eng::Color edge,
                             Rng& rng);

    // Props: each standing on y = 0 at x = 0, z = 0.
    static eng::Mesh Conifer(Rng& rng, float height, eng::Color crown, eng::Color trunk);
    static eng::Mesh Broadleaf(Rng& rng, float height, eng::Color crown, eng::Color trunk);
    static eng::Mesh Bush(Rng& rng, float size, eng::Color color);
    static eng::Mesh Rock(Rng& rng, float size, eng::Color color);
    static eng::Mesh Cactus(Rng& rng, float height, eng::Color color);
    static eng::Mesh ContainerStack(Rng& rng, int count);
    static eng::Mesh LampPost(float height, eng::Color pole, eng::Color lamp);
    static eng::Mesh FencePiece(eng::Vec2 a, eng::Vec2 b, eng::Color wood);
    static eng::Mesh Palm(Rng& rng, float height, eng::Color leaves, eng::Color trunk);
    // A conifer with snow lying on each tier.
    static eng::Mesh SnowFir(Rng& rng, float height, eng::Color crown, eng::Color snow);
    static eng::Mesh Snowman(Rng& rng, float height);
    // A block of flats with lit and dark windows on the side toward the camera.
    static eng::Mesh Building(Rng& rng, float width, float height, eng::Color wall, eng::Color lit);
    // A cluster of glowing crystals, and a plain cone of cave rock.
    static eng::Mesh Crystal(Rng& rng, float height, eng::Color color, eng::Color glow);
    static eng::Mesh Stalagmite(Rng& rng, float height, eng::Color color);

    // One placed prop of a track.
    struct Placed {
        eng::Mesh mesh;
        eng::Mat4 model;
    };
    // The props of the world's kind along the track, behind the road between zNear and zFar.
    // Nothing stands where `keepClear` (pairs of x from and to) says: a bridge has no ground beside it.
    static std::vector<Placed> PlaceProps(const WorldLook& look, const TrackLine& line, float roadFar, float zNear,
                                          float zFar, float density, std::uint32_t seed,
                                          std::span<const eng::Vec2> keepClear = {});
    // A bridge deck from x0 to x1 at height y between the road's edges: the
    // girder's face, railings and piers down to `floor`.
    static eng::Mesh Bridge(float x0, float x1, float y, float floor, float roadNear, float roadFar, eng::Color steel,
                            eng::Color rail);
};

} // namespace game
