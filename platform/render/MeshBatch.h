#pragma once
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace eng {

// Many small meshes that never move (trackside props), drawn with one
// material: each is culled by its own bounds and sorted as one piece at its
// centre, so the parts of a tree or a container stack keep their order while
// the props still sort against each other by depth.
class MeshBatch : public Renderer {
public:
    // Adds a mesh placed by `model` relative to the batch's object.
    void AddMesh(Mesh mesh, const Mat4& model = Mat4::Identity());
    void Clear() { parts_.clear(); }
    std::size_t Count() const { return parts_.size(); }
    std::size_t TriangleCount() const;

    void Draw(DrawList& list, const CameraView& camera) override;

private:
    struct Part {
        Mesh mesh;  // already placed in the batch's space
        Vec3 centre;
        float radius = 0.0f;
    };
    std::vector<Part> parts_;
};

} // namespace eng
