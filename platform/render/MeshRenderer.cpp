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
    if (mesh_.Empty() && !maker_ && !shapes.empty()) Rebuild();
}

void MeshRenderer::Rebuild() {
    maker_ = nullptr;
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
    maker_ = nullptr;
    mesh_ = std::move(mesh);
    MeasureBounds();
}

void MeshRenderer::MeasureBounds() {
    Vec3 mn, mx;
    mesh_.Bounds(mn, mx);
    boundsCentre_ = (mn + mx) * 0.5f;
    boundsRadius_ = (mx - mn).Length() * 0.5f;
    Vec3 sum{};
    for (const Vertex& v : mesh_.vertices) sum += v.position;
    vertexCentre_ = mesh_.vertices.empty() ? Vec3{} : sum / float(mesh_.vertices.size());
    // Chunks are cut at the first draw: a world that never draws (headless) never pays for them.
    chunks_.clear();
    chunked_ = false;
}

void MeshRenderer::BuildChunks() {
    chunks_.clear();
    chunked_ = true;
    if (mesh_.TriangleCount() <= kChunkAbove) return;
    // Track meshes are built along the track, so neighbouring triangles lie
    // together: cut the triangle list into runs that stay short in space. The
    // mesh is rewritten run after run, each with its own copy of the vertices
    // it uses: the same triangles in the same order, and no second copy of a
    // big mesh kept for drawing.
    constexpr std::size_t kMaxTriangles = 64, kMinTriangles = 8;
    constexpr float kMaxSpan = 8.0f;  // metres along x or y
    std::vector<std::uint32_t> remap(mesh_.vertices.size(), UINT32_MAX);  // whole mesh -> packed
    std::vector<std::uint32_t> used;  // vertices of the whole mesh in the current chunk
    Mesh packed;
    Chunk chunk;
    auto flush = [&] {
        for (std::uint32_t v : used) remap[v] = UINT32_MAX;
        used.clear();
        chunk.part.vertexCount = std::uint32_t(packed.vertices.size()) - chunk.part.firstVertex;
        chunk.part.indexCount = std::uint32_t(packed.indices.size()) - chunk.part.firstIndex;
        if (chunk.part.indexCount > 0) chunks_.push_back(chunk);
        chunk = Chunk{};
        chunk.part.firstVertex = std::uint32_t(packed.vertices.size());
        chunk.part.firstIndex = std::uint32_t(packed.indices.size());
    };
    const std::size_t triangles = mesh_.TriangleCount();
    const auto nv = std::uint32_t(mesh_.vertices.size());
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &mesh_.indices[t * 3];
        if (tri[0] >= nv || tri[1] >= nv || tri[2] >= nv) continue;  // as the draw list does
        Vec3 tmn = mesh_.vertices[tri[0]].position, tmx = tmn;
        for (int k = 1; k < 3; ++k) {
            tmn = Min(tmn, mesh_.vertices[tri[k]].position);
            tmx = Max(tmx, mesh_.vertices[tri[k]].position);
        }
        const std::size_t have = (packed.indices.size() - chunk.part.firstIndex) / 3;
        if (have > 0) {
            Vec3 nmn = Min(chunk.min, tmn), nmx = Max(chunk.max, tmx);
            bool wide = nmx.x - nmn.x > kMaxSpan || nmx.y - nmn.y > kMaxSpan;
            if (have >= kMaxTriangles || (wide && have >= kMinTriangles)) flush();
        }
        if (packed.indices.size() == chunk.part.firstIndex) {
            chunk.min = tmn;
            chunk.max = tmx;
        } else {
            chunk.min = Min(chunk.min, tmn);
            chunk.max = Max(chunk.max, tmx);
        }
        for (int k = 0; k < 3; ++k) {
            std::uint32_t v = tri[k];
            if (remap[v] == UINT32_MAX) {
                remap[v] = std::uint32_t(packed.vertices.size());
                packed.vertices.push_back(mesh_.vertices[v]);
                used.push_back(v);
            }
            packed.indices.push_back(remap[v]);
        }
    }
    flush();
    packed.vertices.shrink_to_fit();
    packed.indices.shrink_to_fit();
    mesh_ = std::move(packed);
}

void MeshRenderer::Draw(DrawList& list, const CameraView& camera) {
    MakeMesh();
    if (mesh_.Empty()) return;
    const Mat4 model = ModelMatrix();
    GameObject* posed = poseFrom.get();
    Vec3 s = (posed ? posed->transform() : transform()).lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    if (!SphereMayBeVisible(camera, model.MultiplyPoint(boundsCentre_), boundsRadius_ * scale)) return;
    if (!chunked_) BuildChunks();
    DrawOptions o = Options();
    if (chunks_.empty()) {
        list.Add(mesh_, model, material, sortingLayer, o);
        return;
    }
    // Chunks of a mesh sorted as one keep the whole mesh's sort point, and so
    // their order among themselves.
    if (o.sortAsOne && !o.sortPoint) o.sortPoint = model.MultiplyPoint(vertexCentre_);
    for (const Chunk& c : chunks_)
        if (camera.BoxMayBeVisible(model, c.min, c.max)) list.Add(mesh_, c.part, model, material, sortingLayer, o);
}

} // namespace eng

using eng::MeshRenderer;
CREST_COMPONENT(MeshRenderer) {
    eng::DescribeRendererFields(t);
    t.Field("shapes", &MeshRenderer::shapes);
}
