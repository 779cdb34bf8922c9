#pragma once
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
// A material colour with alpha below 255 makes the mesh translucent.
class MeshRenderer : public Renderer {
public:
    std::vector<MeshShape> shapes;

    void Awake() override;
    void Draw(DrawList& list, const CameraView& camera) override;

    void SetMesh(Mesh mesh);
    const Mesh& mesh() const { return mesh_; }
    // Rebuilds the mesh from `shapes` (after changing them in code).
    void Rebuild();

private:
    void MeasureBounds();

    Mesh mesh_;
    Vec3 boundsCentre_;
    float boundsRadius_ = 0.0f;
};

} // namespace eng
