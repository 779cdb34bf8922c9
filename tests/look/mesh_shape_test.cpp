#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialDesc.h"
#include "platform/render/MeshShape.h"

using eng::MeshShape;

namespace {

bool ReadShape(const char* text, MeshShape& out, std::string& err) {
    eng::LoadContext ctx;
    return eng::FieldCodec<MeshShape>::Read(nlohmann::json::parse(text), out, ctx, err);
}

// z of the cross product of a triangle's screen-facing corners: the sign says
// which way it faces in the xy plane.
float Facing(const eng::Mesh& m, std::size_t tri) {
    auto p = [&](int k) { return m.vertices[m.indices[tri * 3 + std::size_t(k)]].position; };
    eng::Vec3 a = p(0), b = p(1), c = p(2);
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

TEST(MeshShape, EveryKindBuildsFromData) {
    struct Case {
        const char* text;
        std::size_t minTriangles;
    };
    const Case cases[] = {
        {R"({"kind": "box", "size": [2, 1, 1]})", 12},
        {R"({"kind": "disc", "radius": 1, "segments": 12})", 12},
        {R"({"kind": "wheel", "radius": 0.4, "spokes": 5})", 40},
        {R"({"kind": "wheel", "radius": 0.4, "depth": 0.3, "spokes": 6})", 60},
        {R"({"kind": "polygon", "points": [[0, 0], [2, 0], [1, 1]]})", 1},
        {R"({"kind": "polygon", "points": [[0, 0], [2, 0], [2, 1], [0, 1]], "depth": 1})", 12},
        {R"({"kind": "quad", "size": [2, 1, 0], "color": "#FF0000", "color2": "#0000FF"})", 2},
        {R"({"kind": "band", "points": [[0, 0], [5, 1], [9, 0]], "depth": 3})", 4},
        {R"({"kind": "fill", "points": [[0, 2], [4, 3]], "bottom": -5})", 2},
    };
    for (const Case& c : cases) {
        MeshShape s;
        std::string err;
        ASSERT_TRUE(ReadShape(c.text, s, err)) << c.text << ": " << err;
        std::string why;
        eng::Mesh m = s.Build(&why);
        EXPECT_TRUE(why.empty()) << c.text << ": " << why;
        EXPECT_GE(m.TriangleCount(), c.minTriangles) << c.text;
    }
}

TEST(MeshShape, BadShapesGiveAReasonAndNoTriangles) {
    const char* cases[] = {
        R"({"kind": "teapot"})",
        R"({"kind": "polygon", "points": [[0, 0], [1, 1]]})",
        R"({"kind": "polygon", "points": [[0, 0], [1, 1], [2, 2]]})",
        R"({"kind": "band", "points": [[0, 0]]})",
    };
    for (const char* text : cases) {
        MeshShape s;
        std::string err;
        ASSERT_TRUE(ReadShape(text, s, err)) << text;
        std::string why;
        EXPECT_TRUE(s.Build(&why).Empty()) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    MeshShape s;
    std::string err;
    EXPECT_FALSE(ReadShape(R"({"kind": "box", "sizes": [1, 1, 1]})", s, err));
    EXPECT_NE(err.find("sizes"), std::string::npos);
}

TEST(MeshShape, ConcaveOutlinesAreFilledExactlyAndFaceTheCamera) {
    // An L and a U, in both windings.
    std::vector<std::vector<eng::Vec2>> outlines = {
        {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},
        {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}},
    };
    const float areas[] = {5.0f, 5.0f};
    eng::Mesh quad = eng::Mesh::Quad({1, 1});
    const float quadFacing = Facing(quad, 0);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        for (bool reversed : {false, true}) {
            auto o = outlines[i];
            if (reversed) std::reverse(o.begin(), o.end());
            eng::Mesh m = eng::shapes::Flat(o, 0.0f, eng::Color::White());
            float area = 0.0f;
            for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
                float f = Facing(m, t);
                area += 0.5f * std::fabs(f);
                EXPECT_GT(f * quadFacing, 0.0f) << "outline " << i << " triangle " << t;
            }
            EXPECT_NEAR(area, areas[i], 1e-4f) << "outline " << i << (reversed ? " reversed" : "");
        }
    }
}

TEST(MeshShape, PlacementMovesTheSolid) {
    MeshShape s;
    std::string err;
    ASSERT_TRUE(ReadShape(R"({"kind": "box", "size": [2, 2, 2], "position": [10, 0, 0], "scale": [2, 1, 1]})", s, err));
    eng::Vec3 mn, mx;
    s.Build().Bounds(mn, mx);
    EXPECT_NEAR(mn.x, 8.0f, 1e-4f);
    EXPECT_NEAR(mx.x, 12.0f, 1e-4f);
    EXPECT_NEAR(mx.y, 1.0f, 1e-4f);
}

TEST(MaterialDesc, PropertiesByTheKindOfTheirValue) {
    eng::LoadContext ctx;
    eng::MaterialDesc d;
    std::string err;
    auto j = nlohmann::json::parse(R"({"_Color": "#FF000080", "_Side_Color": [0, 255, 0], "_DarkValue": 0.5,
                                       "_MainTex": "textures/none.png", "cull": false})");
    ASSERT_TRUE(eng::FieldCodec<eng::MaterialDesc>::Read(j, d, ctx, err)) << err;
    eng::Material m;
    d.ApplyTo(m, nullptr);
    EXPECT_EQ(m.MainColor(), eng::Color(255, 0, 0, 128));
    EXPECT_EQ(m.GetColor("_Side_Color"), eng::Color(0, 255, 0, 255));
    EXPECT_FLOAT_EQ(m.GetFloat("_DarkValue"), 0.5f);
    EXPECT_FALSE(m.cullBackFaces);
    ASSERT_EQ(d.textures.size(), 1u);
    EXPECT_EQ(d.textures[0].texture, "textures/none.png");
    // The darkness factor reaches what is drawn.
    EXPECT_EQ(m.Tint(), eng::Color(128, 0, 0, 128));

    for (const char* bad : {R"({"_Color": "#XYZ"})", R"({"_Color": {"r": 1}})", R"([1, 2])", R"({"cull": "no"})"}) {
        eng::MaterialDesc out;
        std::string why;
        EXPECT_FALSE(eng::FieldCodec<eng::MaterialDesc>::Read(nlohmann::json::parse(bad), out, ctx, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// A track of tens of thousands of short pieces is one mesh grown by appends:
// its storage must grow geometrically (a handful of moves), not once per append.
TEST(MeshAppend, ManySmallAppendsGrowTheStorageGeometrically) {
    eng::Mesh piece = eng::Mesh::Quad({1.0f, 1.0f});
    eng::Mesh track;
    int moves = 0;
    const eng::Vertex* where = nullptr;
    const int pieces = 40000;
    for (int i = 0; i < pieces; ++i) {
        track.Append(piece, eng::Mat4::Translate({float(i), 0.0f, 0.0f}));
        if (track.vertices.data() != where) ++moves, where = track.vertices.data();
    }
    EXPECT_EQ(track.TriangleCount(), std::size_t(pieces) * 2);
    EXPECT_LE(moves, 40) << "storage moved on " << moves << " of " << pieces << " appends";
    EXPECT_EQ(track.vertices.back().position.x, float(pieces - 1) + 0.5f);
    EXPECT_EQ(track.indices.back(), std::uint32_t(track.vertices.size() - 1));
}
