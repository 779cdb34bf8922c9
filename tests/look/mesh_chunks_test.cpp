// Big meshes are drawn in chunks culled by their bounds: what reaches the screen
// must be exactly what the whole mesh gives, for less work.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "tests/look/LookFixture.h"

namespace {

class MeshChunks : public LookTest {};

std::vector<eng::Vec2> Hills(float length) {
    std::vector<eng::Vec2> pts;
    for (float x = 0.0f; x <= length; x += 0.5f) pts.push_back({x, 3.0f * std::sin(x * 0.05f)});
    return pts;
}

bool SameVertices(std::span<const SDL_Vertex> a, std::span<const SDL_Vertex> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

TEST_F(MeshChunks, DrawTheSameTrianglesAsTheWholeMeshForLess) {
    struct Case {
        const char* what;
        float cameraX;
        bool sortAsOne;
        bool anythingInView;
    };
    const Case cases[] = {
        {"start of the line", 20.0f, false, true},
        {"middle, sorted as one", 1000.0f, true, true},
        {"far end", 1990.0f, false, true},
        {"past the end", 2600.0f, false, false},
    };
    const auto line = Hills(2000.0f);
    eng::Mesh band = eng::Mesh::Band(line, -1.6f, 1.6f, eng::Color::White(), eng::Color::Gray(), 4.0f);
    band.Append(eng::Mesh::ProfileFill(line, -30.0f, -1.6f, eng::Color::White(), eng::Color::Black()));
    auto& o = world->CreateObject("Ground");
    o.transform().SetPosition({-5.0f, 1.0f, 0.0f});
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.SetMesh(band);
    ASSERT_GT(r.ChunkCount(), 10u);
    eng::Camera& cam = MakeCamera({0, 4, -12}, {8, 0, 0});

    for (const Case& c : cases) {
        r.sortAsOne = c.sortAsOne;
        cam.transform().SetPosition({c.cameraX, 4.0f, -12.0f});
        const eng::Vec2 size{float(width), float(height)};
        eng::DrawList chunked, whole;
        render().Collect(cam, chunked, size);
        eng::CameraView view = cam.View(size);
        eng::DrawOptions opts;
        opts.sortAsOne = c.sortAsOne;
        // The mesh as it was handed over: once cut, the renderer keeps it chunk by chunk.
        whole.Add(band, o.transform().localToWorldMatrix(), r.material, r.sortingLayer, opts);
        chunked.Prepare(view);
        whole.Prepare(view);
        EXPECT_TRUE(SameVertices(chunked.PreparedVertices(), whole.PreparedVertices())) << c.what;
        EXPECT_EQ(chunked.Stats().trianglesOut > 0, c.anythingInView) << c.what;
        EXPECT_LT(chunked.Stats().trianglesIn * 10, whole.Stats().trianglesIn) << c.what << ": too little culled";
        if (c.anythingInView) {
            EXPECT_LE(chunked.Stats().trianglesIn, chunked.Stats().trianglesOut * 3 / 2 + 64) << c.what;
        }
    }
    // What the renderer keeps is still the whole mesh: the same triangles, in place.
    ASSERT_EQ(r.mesh().TriangleCount(), band.TriangleCount());
    eng::Vec3 mn, mx, bmn, bmx;
    r.mesh().Bounds(mn, mx);
    band.Bounds(bmn, bmx);
    EXPECT_EQ(mn, bmn);
    EXPECT_EQ(mx, bmx);
}

TEST_F(MeshChunks, SmallMeshesStayWholeAndBrokenIndicesAreDropped) {
    auto& o = world->CreateObject("Prop");
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.SetMesh(eng::Mesh::Box({1, 1, 1}));
    EXPECT_EQ(r.ChunkCount(), 0u);
    eng::Mesh big = eng::Mesh::Band(Hills(400.0f), 0.0f, 1.0f, eng::Color::White(), eng::Color::White());
    const std::size_t triangles = big.TriangleCount();
    big.indices.insert(big.indices.end(), {0u, 1u, 999999u});
    r.SetMesh(big);
    ASSERT_GT(r.ChunkCount(), 0u);
    // Chunks hold every good triangle once.
    eng::DrawList list;
    MakeCamera({200, 30, -400}, {0, 0, 0}, 90.0f);
    render().Collect(*eng::Camera::main(), list, {float(width), float(height)});
    EXPECT_EQ(list.TriangleCount(), triangles);
    EXPECT_EQ(r.mesh().TriangleCount(), triangles);
}

} // namespace
