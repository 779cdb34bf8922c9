#pragma once
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec.h"
#include "platform/render/CameraView.h"
#include "platform/render/Mesh.h"

namespace eng {

class Image;
class Material;
class RenderDevice;
class Texture;

// Per-draw choices beyond material and layer.
struct DrawOptions {
    // Added to the view depth used for sorting (metres; negative draws later, in front).
    float depthOffset = 0.0f;
    // Sort the whole mesh at the depth of its centre and keep its own triangle
    // order: flat layered parts (decals, wheel spokes, a car body of stacked panels).
    bool sortAsOne = false;
    // Sort the whole mesh at the depth of this world point instead (implies
    // sortAsOne). Parts of one object that share it draw in the order they were
    // added: a car's body, then its wheels.
    std::optional<Vec3> sortPoint;
    // A repeating picture (see Material): uv becomes (uv + offset) / 2, the
    // offset already wrapped into [0, 1).
    std::optional<Vec2> repeatOffset;
};

// What the last Prepare/Draw did.
struct DrawStats {
    std::uint32_t trianglesIn = 0;
    std::uint32_t trianglesOut = 0;  // after clipping and culling, as drawn
    std::uint32_t clipped = 0;       // input triangles that needed splitting
    std::uint32_t culled = 0;        // outside the view, behind, too far or back-facing
    std::uint32_t drawCalls = 0;
};

// One frame's world triangles. Components Add meshes during the frame; the camera
// then Draws them: transformed into view space, clipped against the near plane
// (split, not dropped) and a guard band around the screen, projected, sorted far
// to near within each layer (lower layers first) and sent to SDL_RenderGeometry
// in one call per run of the same texture. Buffers are kept between frames, so a
// steady frame allocates nothing. Textures must outlive the Draw.
// Depth sorting cannot tell a surface from what stands on it: put the road and
// ground in a lower layer than the cars and props on them, and the sky and far
// hills lower still.
class DrawList {
public:
    void Clear();
    // The screen is cut into this many upright strips for hiding.
    static constexpr int kStrips = 4;
    using HiddenRows = std::array<float, kStrips>;
    // What is added from now on is hidden, for certain, below these screen rows
    // (pixels from the top, one per strip, left to right) by opaque layers drawn
    // after it: its pixels there are not drawn. Null (the default, and after
    // Clear) hides nothing.
    void SetHidden(const HiddenRows* rows);

    void Add(const Mesh& mesh, const Mat4& model, const Material& material, int layer = 0,
             const DrawOptions& options = {});
    // Only a part of the mesh.
    void Add(const Mesh& mesh, const MeshRange& part, const Mat4& model, const Material& material, int layer = 0,
             const DrawOptions& options = {});
    // Raw form: triangles by index, colours multiplied by tint. The indices
    // count the first of `vertices` as `firstVertex`.
    void Add(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, const Mat4& model,
             const Texture* texture, Color tint, bool cullBackFaces, int layer = 0, const DrawOptions& options = {},
             std::uint32_t firstVertex = 0);

    // Prepare and Submit. The camera's viewport is taken as the device's output size.
    void Draw(RenderDevice& device, const CameraView& camera);
    // The CPU half: transform, clip, project and sort for this camera.
    void Prepare(const CameraView& camera);
    // The drawing half: what Prepare left goes to SDL_RenderGeometry, or straight
    // into the off-screen surface when headless.
    void Submit(RenderDevice& device);

    const DrawStats& Stats() const { return stats_; }
    std::size_t TriangleCount() const { return triVerts_.size() / 3; }
    // Screen-space vertices after Prepare, three per drawn triangle in drawing order
    // (big textured triangles split for the software rasteriser).
    std::span<const SDL_Vertex> PreparedVertices() const { return out_; }

private:
    struct Item {
        SDL_Texture* texture;
        const Image* pixels;
        int texels;  // larger side of the texture
        bool textureAlpha;
        float depthOffset;
        Vec3 centre;  // world space, for sortAsOne: the mesh centre or the sort point
        std::uint32_t firstTri, triCount;
        std::int16_t layer;
        bool cull;
        bool mirrored;  // the model matrix flips handedness, and so the winding
        bool sortAsOne;
        std::int32_t hidden;  // into hidden_, or -1
    };
    struct Emitted {
        std::uint64_t key;
        std::uint32_t v;  // first of three in projected_
        std::uint32_t item;
    };
    struct ClipVert {
        Vec3 p;
        float r, g, b, a;
        float u, v;
    };

    void EmitPolygon(const ClipVert* poly, int count, std::uint64_t key, std::uint32_t item, const CameraView& cam);
    SDL_Vertex Project(const ClipVert& v, const CameraView& cam) const;

    // Frame input (world space).
    std::vector<Vec3> positions_;
    std::vector<SDL_Color> colors_;
    std::vector<SDL_FPoint> uvs_;
    std::vector<std::uint32_t> triVerts_;  // three vertex indices per triangle
    std::vector<Item> items_;

    // Work buffers.
    std::vector<Vec3> view_;
    std::vector<std::uint16_t> codes_;
    std::vector<SDL_Vertex> projected_;
    std::vector<Emitted> emitted_;
    struct Run {
        SDL_Texture* texture;
        const Image* pixels;  // the texture's memory copy, when headless
        bool blend;
        std::uint32_t first, count;  // vertices in out_
        int strip, rows;  // drawn only in this strip above this row; strip -1: everywhere
    };
    std::vector<SDL_Vertex> out_;
    std::vector<Run> runs_;
    Vec4 clipPlanes_[5];
    DrawStats stats_;
    std::vector<HiddenRows> hidden_;
    std::int32_t hiddenNow_ = -1;
};

} // namespace eng
