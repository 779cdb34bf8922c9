#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

using namespace eng;

namespace {

constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 40, 220, 255};
constexpr Color kSky{10, 10, 10, 255};

CameraView FrontCamera(float w, float h) {
    CameraView cam;
    cam.SetViewport(w, h);
    cam.SetFieldOfView(60);
    return cam;  // at the origin, looking along +z
}

// A floor triangle from behind the eye (z = -5) to far ahead (z = 30), at y = -1.
Mesh FloorTriangle() {
    Mesh m;
    m.AddTriangle({{-20, -1, -5}, kRed, {}}, {{0, -1, 30}, kRed, {}}, {{20, -1, -5}, kRed, {}});
    return m;
}

} // namespace

class DrawListTest : public HeadlessTest {
protected:
    CameraView cam = FrontCamera(float(width), float(height));
    DrawList list;
    Material plain;
};

TEST_F(DrawListTest, NearPlaneClippingKeepsTheVisiblePart) {
    list.Add(FloorTriangle(), Mat4::Identity(), plain);
    list.Prepare(cam);
    EXPECT_EQ(list.Stats().clipped, 1u);
    ASSERT_GE(list.Stats().trianglesOut, 1u);
    float maxY = 0.0f;
    for (const SDL_Vertex& v : list.PreparedVertices()) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        maxY = std::max(maxY, v.position.y);
    }
    // The cut at the near plane lies far below the screen: the floor reaches the bottom edge.
    EXPECT_GT(maxY, float(height));
    // The far tip is kept where it projects.
    Vec3 tip = cam.WorldToScreen({0, -1, 30});
    bool hasTip = false;
    for (const SDL_Vertex& v : list.PreparedVertices())
        hasTip |= std::fabs(v.position.x - tip.x) < 0.01f && std::fabs(v.position.y - tip.y) < 0.01f;
    EXPECT_TRUE(hasTip);

    device.BeginFrame(kSky);
    list.Draw(device, cam);
    Image img = Capture("near_clip");
    EXPECT_TRUE(Near(img.At(width / 2, height - 2), kRed));  // right under the eye
    EXPECT_TRUE(Near(img.At(width / 2, height / 2 + 10), kRed));
    EXPECT_TRUE(Near(img.At(width / 2, 5), kSky));            // above the horizon
}

TEST_F(DrawListTest, CullsWhatCannotBeSeen) {
    struct Case {
        const char* what;
        Vec3 offset;
    };
    const Case cases[] = {
        {"behind the eye", {0, 0, -10}},
        {"beyond the far plane", {0, 0, 5000}},
        {"off to the left", {-100, 0, 10}},
        {"above the view", {0, 100, 10}},
    };
    Mesh quad = Mesh::Quad({1, 1}, kRed);
    for (const Case& c : cases) {
        list.Clear();
        list.Add(quad, Mat4::Translate(c.offset), plain);
        list.Prepare(cam);
        EXPECT_EQ(list.Stats().trianglesOut, 0u) << c.what;
        EXPECT_EQ(list.Stats().culled, 2u) << c.what;
    }
}

TEST_F(DrawListTest, HugeTrianglesAreClippedToTheGuardBand) {
    Mesh m;
    m.AddTriangle({{-1e5f, -1e5f, 10}, kRed, {}}, {{0, 1e5f, 10}, kRed, {}}, {{1e5f, -1e5f, 10}, kRed, {}});
    list.Add(m, Mat4::Identity(), plain);
    list.Prepare(cam);
    ASSERT_GE(list.Stats().trianglesOut, 1u);
    for (const SDL_Vertex& v : list.PreparedVertices()) {
        EXPECT_LT(std::fabs(v.position.x), 4.0f * float(width));
        EXPECT_LT(std::fabs(v.position.y), 4.0f * float(width));
    }
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("guard").At(width / 2, height / 2), kRed));
}

TEST_F(DrawListTest, FarToNearWithinALayerAndLayersInOrder) {
    Mesh nearQuad = Mesh::Quad({4, 4}, kRed), farQuad = Mesh::Quad({8, 8}, kBlue);
    // Submitted near first: depth sorting must still put it in front.
    list.Add(nearQuad, Mat4::Translate({0, 0, 5}), plain);
    list.Add(farQuad, Mat4::Translate({0, 0, 10}), plain);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("depth").At(width / 2, height / 2), kRed));

    // A higher layer draws over a lower one, whatever the depth.
    list.Clear();
    list.Add(nearQuad, Mat4::Translate({0, 0, 5}), plain, 0);
    list.Add(farQuad, Mat4::Translate({0, 0, 10}), plain, 1);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("layer").At(width / 2, height / 2), kBlue));
}

TEST_F(DrawListTest, SortAsOneKeepsTheMeshOrder) {
    // Two panels of one mesh, the second slightly behind the first in depth:
    // per-triangle sorting would draw it first; as one mesh it stays on top.
    Mesh body = Mesh::Quad({4, 4}, kBlue);
    body.Append(Mesh::Quad({2, 2}, kRed), Mat4::Translate({0, 0, 0.01f}));
    list.Add(body, Mat4::Translate({0, 0, 6}), plain, 0, {.sortAsOne = true});
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("as_one").At(width / 2, height / 2), kRed));
}

TEST_F(DrawListTest, PartsSharingASortPointDrawInTheOrderAdded) {
    // The second part lies deeper, but shares the first one's sort point: it is added
    // later, so it is drawn later.
    const Vec3 point{0, 0, 6};
    list.Add(Mesh::Quad({4, 4}, kBlue), Mat4::Translate({0, 0, 5}), plain, 0, {.sortPoint = point});
    list.Add(Mesh::Quad({2, 2}, kRed), Mat4::Translate({0, 0, 7}), plain, 0, {.sortPoint = point});
    // Something else at a nearer point still covers both.
    list.Add(Mesh::Quad({0.5f, 0.5f}, Color::White()), Mat4::Translate({1, 0, 5.5f}), plain);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    Image img = Capture("sort_point");
    EXPECT_TRUE(Near(img.At(width / 2, height / 2), kRed));
    Vec3 s = cam.WorldToScreen({1, 0, 5.5f});
    EXPECT_TRUE(Near(img.At(int(s.x), int(s.y)), Color::White()));
}

TEST_F(DrawListTest, BackFacesAreCulledUnlessDoubleSided) {
    Mesh quad = Mesh::Quad({2, 2}, kRed);
    Mat4 turned = Mat4::TRS({0, 0, 5}, Quat::Euler(0, 180, 0));  // faces away from the eye
    Material culling;
    EXPECT_TRUE(culling.cullBackFaces);
    list.Add(quad, turned, culling);
    list.Add(quad, Mat4::Translate({0, 0, 5}), culling);  // faces the eye
    list.Prepare(cam);
    EXPECT_EQ(list.Stats().trianglesOut, 2u);
    Material doubleSided;
    doubleSided.cullBackFaces = false;
    list.Clear();
    list.Add(quad, turned, doubleSided);
    list.Prepare(cam);
    EXPECT_EQ(list.Stats().trianglesOut, 2u);
    // A mirrored transform flips the winding; culling follows it.
    list.Clear();
    list.Add(quad, Mat4::TRS({0, 0, 5}, Quat::Identity(), {-1, 1, 1}), culling);
    list.Prepare(cam);
    EXPECT_EQ(list.Stats().trianglesOut, 2u);
    list.Clear();
    list.Add(Mesh::Box({1, 1, 1}, kRed), Mat4::TRS({0.5f, 0.8f, 6}, Quat::Euler(10, 20, 0), {-1, 1, 1}), culling);
    list.Prepare(cam);
    EXPECT_EQ(list.Stats().trianglesOut, 6u);
}

TEST_F(DrawListTest, ClosedBoxShowsOnlyFrontFaces) {
    Material culling;  // the default
    list.Add(Mesh::Box({1, 1, 1}, kRed), Mat4::TRS({0.5f, 0.8f, 6}, Quat::Euler(10, 20, 0)), culling);
    list.Prepare(cam);
    // A box seen from a general direction shows three faces.
    EXPECT_EQ(list.Stats().trianglesOut, 6u);
    EXPECT_EQ(list.Stats().culled, 6u);
}

TEST_F(DrawListTest, MaterialColourAndDarknessTintVertices) {
    Material m(Color{255, 128, 0, 255});
    m.SetFloat("_DarkValue", 0.5f);
    list.Add(Mesh::Quad({20, 20}, Color::White()), Mat4::Translate({0, 0, 5}), m);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("tint").At(width / 2, height / 2), Color{128, 64, 0, 255}));
}

TEST_F(DrawListTest, TranslucentMaterialsBlend) {
    Material ghost(Color{255, 255, 255, 128});
    list.Add(Mesh::Quad({20, 20}, kBlue), Mat4::Translate({0, 0, 8}), plain);
    list.Add(Mesh::Quad({20, 20}, kRed), Mat4::Translate({0, 0, 5}), ghost);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    Color c = Capture("ghost").At(width / 2, height / 2);
    EXPECT_TRUE(Near(c, Lerp(kBlue, kRed, 128.0f / 255.0f), 6)) << int(c.r) << " " << int(c.g) << " " << int(c.b);
}

TEST_F(DrawListTest, BadIndicesLoseOnlyTheirTriangles) {
    Mesh m = Mesh::Quad({2, 2}, kRed);
    m.indices.insert(m.indices.end(), {0, 1, 99});
    list.Add(m, Mat4::Translate({0, 0, 5}), plain);
    EXPECT_EQ(list.TriangleCount(), 2u);
}

TEST_F(DrawListTest, SteadyFramesDoNotAllocate) {
    Mesh box = Mesh::Box({1, 1, 1}, kRed);
    Mesh floor = FloorTriangle();
    auto frame = [&] {
        list.Clear();
        for (int i = 0; i < 50; ++i) list.Add(box, Mat4::Translate({float(i % 10) - 5, float(i / 10) - 2, 8}), plain);
        list.Add(floor, Mat4::Identity(), plain);
        list.Prepare(cam);
    };
    frame();
    frame();
    alloc_counter::Start();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(alloc_counter::Stop(), 0);
}

TEST(MeshBuilders, FacesPointOutwardAndToTheCamera) {
    auto normal = [](const Mesh& m, std::size_t t) {
        Vec3 a = m.vertices[m.indices[t * 3]].position, b = m.vertices[m.indices[t * 3 + 1]].position,
             c = m.vertices[m.indices[t * 3 + 2]].position;
        return Cross(b - a, c - a);
    };
    Mesh box = Mesh::Box({2, 1, 3});
    ASSERT_EQ(box.TriangleCount(), 12u);
    for (std::size_t t = 0; t < box.TriangleCount(); ++t) {
        Vec3 centroid = (box.vertices[box.indices[t * 3]].position + box.vertices[box.indices[t * 3 + 1]].position +
                         box.vertices[box.indices[t * 3 + 2]].position) / 3.0f;
        EXPECT_GT(Dot(normal(box, t), centroid), 0.0f) << t;
    }
    const Vec2 star[] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const Vec2 starReversed[] = {{0, 1}, {2, 1}, {2, 0}, {0, 0}};
    const Vec2 hills[] = {{0, 1}, {3, 2.5f}, {6, 0.5f}};
    for (const Mesh& m : {Mesh::Quad({1, 2}), Mesh::Disc(1, 12, Color::White(), Color::White()),
                          Mesh::Wheel(0.4f, 5, Color::Black(), Color::Gray(), Color::White(), Color::Red()),
                          Mesh::Fan(star, 0, Color::White()), Mesh::Fan(starReversed, 0, Color::White()),
                          Mesh::ProfileFill(hills, -5, 0, Color::Green(), Color::Black())}) {
        ASSERT_FALSE(m.Empty());
        for (std::size_t t = 0; t < m.TriangleCount(); ++t) EXPECT_LT(normal(m, t).z, 0.0f);
    }
    Mesh band = Mesh::Band(hills, -1.5f, 1.5f, Color::White(), Color::White());
    for (std::size_t t = 0; t < band.TriangleCount(); ++t) EXPECT_GT(normal(band, t).y, 0.0f);
}

TEST(MeshBuilders, BandSplitsWhereTheTextureRepeats) {
    const Vec2 line[] = {{0, 0}, {2.5f, 0}, {5, 0}};
    Mesh band = Mesh::Band(line, -1, 1, Color::White(), Color::White(), 1.0f);
    // Cuts at 1, 2, 3, 4 m plus the corner at 2.5 m: six quads.
    ASSERT_EQ(band.TriangleCount(), 2u * 6u);
    float covered = 0.0f;
    for (std::size_t q = 0; q < band.vertices.size() / 4; ++q) {
        float u0 = band.vertices[q * 4].uv.x, u1 = band.vertices[q * 4 + 3].uv.x;
        EXPECT_GE(u0, 0.0f);
        EXPECT_LE(u1, 1.0f);
        EXPECT_LT(u0, u1);
        // u grows with x at one unit per tile, so no quad stretches across a repeat.
        float x0 = band.vertices[q * 4].position.x, x1 = band.vertices[q * 4 + 3].position.x;
        EXPECT_NEAR(u1 - u0, x1 - x0, 1e-4f);
        covered += u1 - u0;
    }
    EXPECT_NEAR(covered, 5.0f, 1e-3f);
    const Vec2 one[] = {{0, 0}};
    EXPECT_TRUE(Mesh::Band(one, -1, 1, Color::White(), Color::White()).Empty());
}

TEST(MeshBuilders, ProfileFillCoversWhatLiesUnderTheLineOnce) {
    // Sample points strictly between the line and the bottom must lie in exactly
    // one triangle, points above it in none, whatever the runs cut the fill into.
    struct Case {
        const char* what;
        std::vector<Vec2> line;
    };
    std::vector<Vec2> long_;
    for (int i = 0; i <= 40; ++i) long_.push_back({float(i) * 0.5f, 2.0f + std::sin(float(i) * 0.7f)});
    const Case cases[] = {
        {"rolling, several runs", long_},
        {"a step straight up", {{0, 1}, {1, 1}, {1, 3}, {2, 3}, {3, 2}}},
        {"drawn right to left", {{4, 1}, {3, 2.5f}, {2, 0.5f}, {0, 1.5f}}},
        {"touching the bottom", {{0, 1}, {1, -2}, {2, 1}}},
    };
    const float bottom = -2.0f;
    for (const Case& c : cases) {
        const Mesh m = Mesh::ProfileFill(c.line, bottom, 0.0f, Color::White(), Color::Black());
        auto surface = [&](float x) {
            for (std::size_t i = 1; i < c.line.size(); ++i) {
                Vec2 a = c.line[i - 1], b = c.line[i];
                if (b.x < a.x) std::swap(a, b);
                if (x > a.x && x < b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            }
            return bottom;
        };
        auto inside = [](Vec2 p, Vec3 a, Vec3 b, Vec3 c) {
            auto side = [&](Vec3 u, Vec3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
            float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
            return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
        };
        float minX = c.line[0].x, maxX = minX;
        for (Vec2 p : c.line) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        for (float x = minX + 0.013f; x < maxX; x += 0.097f)
            for (float y = bottom + 0.011f; y < 4.0f; y += 0.089f) {
                const float top = surface(x);
                if (std::fabs(y - top) < 0.01f) continue;
                int hits = 0;
                for (std::size_t t = 0; t < m.TriangleCount(); ++t)
                    hits += inside({x, y}, m.vertices[m.indices[t * 3]].position, m.vertices[m.indices[t * 3 + 1]].position,
                                   m.vertices[m.indices[t * 3 + 2]].position);
                ASSERT_EQ(hits, y < top ? 1 : 0) << c.what << " at " << x << ", " << y;
            }
        // The line keeps the top colour and the bottom the bottom colour (where a
        // step puts two line points above each other, a corner is both).
        for (const Vertex& v : m.vertices) {
            const bool onLine = std::any_of(c.line.begin(), c.line.end(), [&](Vec2 q) {
                return q.x == v.position.x && q.y == v.position.y;
            });
            if (v.position.y == bottom && !onLine) {
                EXPECT_EQ(v.color, Color::Black()) << c.what;
            }
            for (Vec2 p : c.line) {
                const bool step = std::count_if(c.line.begin(), c.line.end(), [&](Vec2 q) { return q.x == p.x; }) > 1;
                if (!step && v.position.x == p.x && v.position.y == p.y && p.y > bottom) {
                    EXPECT_EQ(v.color, Color::White()) << c.what;
                }
            }
        }
    }
}

TEST(Material, NamedPropertiesAndDefaults) {
    Material m;
    EXPECT_EQ(m.MainColor(), Color::White());
    EXPECT_EQ(m.GetFloat("_Dark"), 0.0f);
    EXPECT_EQ(m.GetColor("_Side_Color"), Color::White());
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    m.SetColor("_Color", Color::Red());
    m.SetColor("_Side_Color", Color::Blue());
    m.SetFloat("_Dark", 0.25f);
    m.SetInt("_TopDecal", 3);
    EXPECT_EQ(m.MainColor(), Color::Red());
    EXPECT_EQ(m.GetColor("_Side_Color"), Color::Blue());
    EXPECT_EQ(m.GetFloat("_Dark"), 0.25f);
    EXPECT_EQ(m.GetInt("_TopDecal"), 3);
    EXPECT_TRUE(m.HasProperty("_Side_Color"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    m.SetFloat("_DarkValue", 0.8f);
    EXPECT_EQ(m.Tint(), Color(204, 0, 0, 255));
    // Copies are independent: a private instance for one object.
    Material copy = m;
    copy.SetColor("_Color", Color::Green());
    EXPECT_EQ(m.MainColor(), Color::Red());
    // Reading and updating existing properties does not allocate.
    alloc_counter::Start();
    for (int i = 0; i < 100; ++i) {
        m.SetColor("_Side_Color", Color(std::uint8_t(i), 0, 0));
        m.SetFloat("_DarkValue", 0.5f);
        (void)m.GetFloat("_Dark");
        (void)m.GetTexture("_MainTex");
    }
    EXPECT_EQ(alloc_counter::Stop(), 0);
}

// Rows a nearer layer hides are not painted, strip by strip, with a margin of
// two pixels; what is added after SetHidden(nullptr) is painted everywhere, and
// a triangle wholly in hidden rows is not drawn at all.
TEST_F(DrawListTest, HiddenRowsAreNotPainted) {
    DrawList::HiddenRows rows{};
    for (int s = 0; s < DrawList::kStrips; ++s) rows[std::size_t(s)] = s % 2 ? float(height) * 0.25f : 1e9f;
    list.SetHidden(&rows);
    list.Add(Mesh::Quad({40, 40}, kBlue), Mat4::Translate({0, 0, 10}), plain, 0);
    // Small, and wholly below the hidden row in the second strip.
    Mesh low;
    const float x = float(width) * 1.5f / DrawList::kStrips;
    Vec3 a = cam.ScreenToWorldPoint({x - 4, float(height) * 0.8f}, 10), b = cam.ScreenToWorldPoint({x + 4, float(height) * 0.8f}, 10),
         c = cam.ScreenToWorldPoint({x, float(height) * 0.9f}, 10);
    low.AddTriangle({a, kRed, {}}, {c, kRed, {}}, {b, kRed, {}});
    low.AddTriangle({a, kRed, {}}, {b, kRed, {}}, {c, kRed, {}});
    list.Add(low, Mat4::Identity(), plain, 0);
    list.Prepare(cam);
    const auto culledWithLow = list.Stats().culled;
    EXPECT_GE(culledWithLow, 2u) << "both windings of the hidden triangle go";
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    Image img = Capture("hidden_rows");
    const int stripW = width / DrawList::kStrips, row = height / 4;
    struct Probe {
        int x, y;
        Color want;
    };
    const Probe probes[] = {{stripW / 2, height - 3, kBlue},        // strip 0 hides nothing
                            {stripW + stripW / 2, row - 5, kBlue},   // above the hidden rows
                            {stripW + stripW / 2, row + 1, kBlue},   // the margin
                            {stripW + stripW / 2, row + 6, kSky},    // hidden
                            {stripW + stripW / 2, height - 3, kSky}, // hidden, the red one too
                            {2 * stripW + stripW / 2, height - 3, kBlue}};
    for (const Probe& p : probes) EXPECT_TRUE(Near(img.At(p.x, p.y), p.want)) << p.x << "," << p.y;

    // Hiding stops with SetHidden(nullptr).
    list.SetHidden(nullptr);
    list.Add(Mesh::Quad({40, 40}, kRed), Mat4::Translate({0, 0, 9}), plain, 1);
    device.BeginFrame(kSky);
    list.Draw(device, cam);
    EXPECT_TRUE(Near(Capture("hidden_rows_after").At(stripW + stripW / 2, height - 3), kRed));
}
