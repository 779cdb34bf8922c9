#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Renderer.h"

namespace eng {

// Draws one mesh with its object's transform: props, car bodies and wheels,
// backdrops. Scene data describes the mesh as a list of shapes (see MeshShape),
// built once on Awake; code may hand over a mesh of its own with SetMesh.
//
//   {"type": "MeshRenderer", "fields": {
//       "shapes": [{"kind": "box", "size": [1, 1, 1], "color": "#C08040"}],
//       "material": {"_Color": "#FFFFFF"}, "sortingLayer": -20}}
//
// A material colour with alpha below 255 makes the mesh translucent. A big mesh
// (a track's road, ground and backdrops) is kept in chunks of neighbouring
// triangles, each with its bounds, and only the chunks the camera can see are
// drawn; the triangles and their order are the same as the whole mesh's. The
// mesh is then stored chunk by chunk (a vertex shared by two chunks twice).
//
// Code that makes a big mesh (a track's ground and backdrops) may leave the
// making to the first frame that draws it, with SetMeshMaker: a world that
// never draws (a headless run) never pays for it, and asking for mesh()
// makes it at once.
class MeshRenderer : public Renderer {
public:
    std::vector<MeshShape> shapes;

    void Awake() override;
    void Draw(DrawList& list, const CameraView& camera) override;
    void Prepare() override { MakeMesh(); }

    void SetMesh(Mesh mesh);
    // `make` runs once, when the mesh is first needed, and hands it over with
    // SetMesh (it may set the cover too). SetMesh or Rebuild first drops it.
    void SetMeshMaker(std::function<void(MeshRenderer&)> make) { maker_ = std::move(make); }
    bool MeshWaiting() const { return static_cast<bool>(maker_); }
    const Mesh& mesh() {
        MakeMesh();
        return mesh_;
    }
    // Pieces the mesh is drawn in (0 when it is drawn whole); cut at the first draw.
    std::size_t ChunkCount() {
        MakeMesh();
        if (!chunked_) BuildChunks();
        return chunks_.size();
    }
    // Rebuilds the mesh from `shapes` (after changing them in code).
    void Rebuild();

    // Meshes with more triangles than this are drawn in chunks.
    static constexpr std::size_t kChunkAbove = 256;

private:
    struct Chunk {
        MeshRange part;  // of mesh_, once cut
        Vec3 min, max;   // bounds in the renderer's space
    };
    void MeasureBounds();
    void BuildChunks();
    void MakeMesh() {
        if (maker_) std::exchange(maker_, nullptr)(*this);
    }

    std::function<void(MeshRenderer&)> maker_;
    Mesh mesh_;
    Vec3 boundsCentre_;
    float boundsRadius_ = 0.0f;
    Vec3 vertexCentre_;  // mean of the vertices: where the whole mesh sorts as one
    std::vector<Chunk> chunks_;
    bool chunked_ = false;
};

} // namespace eng
