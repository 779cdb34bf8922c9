#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace eng {

// Many small meshes that never move (trackside props), drawn with one
// material: each is culled by its own bounds and sorted as one piece at its
// centre, so the parts of a tree or a container stack keep their order while
// the props still sort against each other by depth. As with a MeshRenderer,
// the meshes may be left to the first frame that draws them (SetMaker).
class MeshBatch : public Renderer {
public:
    // Adds a mesh placed by `model` relative to the batch's object.
    void AddMesh(Mesh mesh, const Mat4& model = Mat4::Identity());
    void Clear() {
        maker_ = nullptr;
        parts_.clear();
    }
    // `fill` runs once, when the meshes are first needed, and adds them.
    void SetMaker(std::function<void(MeshBatch&)> fill) { maker_ = std::move(fill); }
    std::size_t Count() {
        Make();
        return parts_.size();
    }
    std::size_t TriangleCount();

    void Draw(DrawList& list, const CameraView& camera) override;
    void Prepare() override { Make(); }

private:
    void Make() {
        if (maker_) std::exchange(maker_, nullptr)(*this);
    }
    std::function<void(MeshBatch&)> maker_;
    struct Part {
        Mesh mesh;  // already placed in the batch's space
        Vec3 centre;
        float radius = 0.0f;
    };
    std::vector<Part> parts_;
};

} // namespace eng
