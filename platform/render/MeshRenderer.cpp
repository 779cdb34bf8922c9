#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/CameraView.h"

namespace eng {

namespace {
// Conservative: a sphere that may touch the view is kept.
bool SphereMayBeVisible(const CameraView& cam, Vec3 centre, float radius) {
    Vec3 v = cam.WorldToView(centre);
    if (v.z + radius < cam.Near() || v.z - radius > cam.Far()) return false;
    float tx = 0.5f * cam.ViewportWidth() / cam.ScaleX(), ty = 0.5f * cam.ViewportHeight() / cam.ScaleY();
    float z = std::max(v.z, 0.0f);
    if (std::fabs(v.x) > z * tx + radius * (1.0f + tx)) return false;
    if (std::fabs(v.y) > z * ty + radius * (1.0f + ty)) return false;
    return true;
}
} // namespace

void MeshRenderer::Awake() {
    Renderer::Awake();
    if (mesh_.Empty() && !shapes.empty()) Rebuild();
}

void MeshRenderer::Rebuild() {
    mesh_.Clear();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::string error;
        Mesh part = shapes[i].Build(&error);
        if (!error.empty())
            Log::Warning(gameObject().name + ": MeshRenderer shape " + std::to_string(i) + ": " + error);
        mesh_.Append(part);
    }
    MeasureBounds();
}

void MeshRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    MeasureBounds();
}

void MeshRenderer::MeasureBounds() {
    Vec3 mn, mx;
    mesh_.Bounds(mn, mx);
    boundsCentre_ = (mn + mx) * 0.5f;
    boundsRadius_ = (mx - mn).Length() * 0.5f;
}

void MeshRenderer::Draw(DrawList& list, const CameraView& camera) {
    if (mesh_.Empty()) return;
    const Mat4 model = ModelMatrix();
    GameObject* posed = poseFrom.get();
    Vec3 s = (posed ? posed->transform() : transform()).lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    if (!SphereMayBeVisible(camera, model.MultiplyPoint(boundsCentre_), boundsRadius_ * scale)) return;
    list.Add(mesh_, model, material, sortingLayer, Options());
}

} // namespace eng

using eng::MeshRenderer;
CREST_COMPONENT(MeshRenderer) {
    eng::DescribeRendererFields(t);
    t.Field("shapes", &MeshRenderer::shapes);
}
