#include "platform/render/MeshBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/CameraView.h"

namespace eng {

void MeshBatch::AddMesh(Mesh mesh, const Mat4& model) {
    if (mesh.Empty()) return;
    Part part;
    part.mesh.Append(mesh, model);
    Vec3 mn, mx;
    part.mesh.Bounds(mn, mx);
    part.centre = (mn + mx) * 0.5f;
    part.radius = (mx - mn).Length() * 0.5f;
    parts_.push_back(std::move(part));
}

std::size_t MeshBatch::TriangleCount() {
    Make();
    std::size_t n = 0;
    for (const Part& p : parts_) n += p.mesh.TriangleCount();
    return n;
}

void MeshBatch::Draw(DrawList& list, const CameraView& camera) {
    Make();
    if (parts_.empty()) return;
    const Mat4 model = transform().localToWorldMatrix();
    const float tx = 0.5f * camera.ViewportWidth() / camera.ScaleX();
    const float ty = 0.5f * camera.ViewportHeight() / camera.ScaleY();
    DrawOptions o = Options();
    for (const Part& p : parts_) {
        Vec3 c = model.MultiplyPoint(p.centre);
        Vec3 v = camera.WorldToView(c);
        if (v.z + p.radius < camera.Near() || v.z - p.radius > camera.Far()) continue;
        float z = std::max(v.z, 0.0f);
        if (std::fabs(v.x) > z * tx + p.radius * (1.0f + tx) || std::fabs(v.y) > z * ty + p.radius * (1.0f + ty))
            continue;
        o.sortPoint = c;
        list.Add(p.mesh, model, material, sortingLayer, o);
    }
}

} // namespace eng

using eng::MeshBatch;
CREST_COMPONENT(MeshBatch) { eng::DescribeRendererFields(t); }
