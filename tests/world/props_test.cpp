// Designer props: the spline edge builder, scrolling and offset textures,
// random variants and the small trigger and motion helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/SplinePath.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/OffsetTexture.h"
#include "world/RandomSpawn.h"
#include "world/Rotate.h"
#include "world/SplineEdgeBuilder.h"
#include "world/TriggerFunctions.h"
#include "world/VisualRandomMove.h"
#include "world/WaterFall.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Built {
    eng::SplinePath* path;
    eng::EdgeCollider* edge;
    game::SplineEdgeBuilder* builder;
};

// Spline first, as scene data lists it; the builder picks both up when it is
// enabled (on being added here) and builds again at the spline's refresh.
Built MakeBuilder(eng::World& world, std::vector<eng::Vec3> points, bool closed, int count = 20,
                  eng::Vec3 at = {}) {
    eng::GameObject& o = world.CreateObject("Arch");
    o.transform().SetPosition(at);
    auto& path = o.AddComponent<eng::SplinePath>();
    path.points = std::move(points);
    path.closed = closed;
    auto& edge = o.AddComponent<eng::EdgeCollider>();
    o.AddComponent<eng::MeshRenderer>();
    auto& b = o.AddComponent<game::SplineEdgeBuilder>();
    b.PointsCount = count;
    b.GroundDepth = 2.0f;
    path.Rebuild();
    return {&path, &edge, &b};
}

float Dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(SplinePath, SegmentsOfOpenAndClosedPaths) {
    struct Case { int points; bool closed; int segments; };
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 0}, Case{2, false, 1}, Case{4, false, 3},
                          Case{2, true, 1},  // two points cannot close: stays a line
                          Case{4, true, 4}}) {
        eng::World world;
        auto& path = world.CreateObject("P").AddComponent<eng::SplinePath>();
        for (int i = 0; i < c.points; ++i) path.points.push_back({float(i * 10), float(i % 2) * 5.0f, 0});
        path.closed = c.closed;
        path.Rebuild();
        EXPECT_EQ(path.SegmentCount(), c.segments) << c.points << (c.closed ? " closed" : " open");
    }
}

TEST(SplineEdgeBuilder, OpenLineRunsFromTheStartToTheEndWithinItsBounds) {
    eng::World world;
    Built b = MakeBuilder(world, {{0, 0, 0}, {10, 6, 0}, {20, 8, 0}, {30, 6, 0}, {40, 0, 0}}, false);
    const auto& pts = b.edge->points;
    ASSERT_EQ(pts.size(), 20u);
    EXPECT_LT(Dist(pts.front(), {0, 0}), 1e-3f);
    EXPECT_LT(Dist(pts.back(), {40, 0}), 1e-3f);
    for (size_t i = 1; i < pts.size(); ++i) {
        EXPECT_GT(pts[i].x, pts[i - 1].x) << i;  // in order along the arch
        EXPECT_GE(pts[i].y, -0.01f) << i;
        EXPECT_LE(pts[i].y, 8.6f) << i;  // a Catmull-Rom curve bulges only a little past its points
    }
    // Even steps along the length: no two neighbours much closer than the others.
    float shortest = 1e9f, longest = 0.0f;
    for (size_t i = 1; i < pts.size(); ++i) {
        shortest = std::min(shortest, Dist(pts[i], pts[i - 1]));
        longest = std::max(longest, Dist(pts[i], pts[i - 1]));
    }
    EXPECT_LT(longest - shortest, 0.15f * longest);
    // The band under the arch is its thickness deep across the line: under
    // the crown straight down, at the legs inwards, so it stays under the arch.
    eng::Vec3 mn, mx;
    b.builder->gameObject().GetComponent<eng::MeshRenderer>()->mesh().Bounds(mn, mx);
    const float thick = b.builder->GroundThickness;
    EXPECT_LT(mn.y, -0.5f * thick);
    EXPECT_GE(mn.y, -thick - 0.01f);
    EXPECT_NEAR(mn.x, 0.0f, 0.01f);
    EXPECT_NEAR(mx.x, 40.0f, 0.01f);
    EXPECT_NEAR(mx.y, 8.0f, 0.6f);
    EXPECT_NEAR(mx.z - mn.z, 2.0f, 0.01f);
}

TEST(SplineEdgeBuilder, ClosedLoopEndsWhereItStartsAndGoesAllRound) {
    eng::World world;
    Built b = MakeBuilder(world, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, true, 33);
    const auto& pts = b.edge->points;
    ASSERT_EQ(pts.size(), 33u);
    EXPECT_LT(Dist(pts.front(), pts.back()), 1e-3f);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (eng::Vec2 p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Round the rock, not just back along one side.
    EXPECT_NEAR(minX, 0.0f, 0.5f);
    EXPECT_NEAR(maxX, 4.0f, 0.5f);
    EXPECT_NEAR(minY, 0.0f, 0.5f);
    EXPECT_NEAR(maxY, 3.0f, 0.5f);
    EXPECT_FALSE(b.builder->gameObject().GetComponent<eng::MeshRenderer>()->mesh().Empty());
}

TEST(SplineEdgeBuilder, PointsAreInTheObjectsSpaceAndFollowTheSpline) {
    eng::World world;
    Built b = MakeBuilder(world, {{100, 10, 0}, {110, 10, 0}}, false, 20, {100, 10, 0});
    EXPECT_LT(Dist(b.edge->points.front(), {0, 0}), 1e-3f);
    EXPECT_LT(Dist(b.edge->points.back(), {10, 0}), 1e-3f);
    // A designer drags the end point: the collider follows at the spline's refresh.
    b.path->points.back() = {120, 14, 0};
    b.path->Rebuild();
    EXPECT_LT(Dist(b.edge->points.back(), {20, 4}), 1e-3f);
    // Once disabled it lets go: a later refresh leaves the collider alone.
    b.builder->OnDisable();
    b.path->points.back() = {130, 10, 0};
    b.path->Rebuild();
    EXPECT_LT(Dist(b.edge->points.back(), {20, 4}), 1e-3f);
}

TEST(SplineEdgeBuilder, TooFewPointsOrNoSegmentAreSafe) {
    {
        // One point would divide by zero: two, the ends, are built instead.
        eng::World world;
        for (int count : {1, 0, -5}) {
            Built b = MakeBuilder(world, {{0, 0, 0}, {10, 2, 0}}, false, count);
            ASSERT_EQ(b.edge->points.size(), 2u) << count;
            EXPECT_LT(Dist(b.edge->points.back(), {10, 2}), 1e-3f) << count;
        }
    }
    eng::World world;
    Built b = MakeBuilder(world, {{0, 0, 0}, {10, 2, 0}}, false);
    b.path->points.resize(1);
    testing::internal::CaptureStderr();
    b.path->Rebuild();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Spline should have at least one segement."), std::string::npos) << log;
    EXPECT_EQ(b.edge->points.size(), 20u);  // the collider keeps its last good line
}

TEST(ScrollingTextures, OffsetsWrapIntoOneTile) {
    struct Case { float x, y, wx, wy; };
    for (const Case& c : {Case{0.25f, 0.5f, 0.25f, 0.5f}, Case{1.25f, 3.0f, 0.25f, 0.0f},
                          Case{-0.25f, -1.75f, 0.75f, 0.25f}, Case{1000.5f, 0.0f, 0.5f, 0.0f}}) {
        eng::Material m;
        for (const char* name : {"_MainTex", "_Main", "_Texture"}) {
            m.SetTextureOffset(name, {c.x, c.y});
            ASSERT_TRUE(m.MainTextureRepeats());
            EXPECT_NEAR(m.MainTextureWrappedOffset().x, c.wx, 1e-4f) << name << " " << c.x;
            EXPECT_NEAR(m.MainTextureWrappedOffset().y, c.wy, 1e-4f) << name << " " << c.y;
            EXPECT_EQ(m.GetTextureOffset("_MainTex").x, c.x);  // what was set, unwrapped
        }
    }
    eng::Material m;
    EXPECT_FALSE(m.MainTextureRepeats());
    m.SetTextureOffset("_BumpMap", {0.5f, 0.5f});  // another texture does not make the picture repeat
    EXPECT_FALSE(m.MainTextureRepeats());
    m.SetTextureOffset("_MainTex", {0.5f, 0.5f});
    m.SetTextureOffset("_MainTex", {NAN, 1.0f});  // a broken offset keeps the last good one
    EXPECT_EQ(m.MainTextureWrappedOffset().x, 0.5f);
}

TEST(ScrollingTextures, CloudsDriftAndWrapWaterFallsWithGameTime) {
    eng::World world;
    eng::GameObject& sky = world.CreateObject("Clouds");
    auto& clouds = sky.AddComponent<eng::MeshRenderer>();
    auto& drift = sky.AddComponent<game::OffsetTexture>();
    drift.xxx = 0.9995f;
    eng::GameObject& fall = world.CreateObject("Fall");
    auto& water = fall.AddComponent<eng::MeshRenderer>();
    auto& falling = fall.AddComponent<game::WaterFall>();
    falling.speed = 0.25f;
    for (int i = 0; i < 4; ++i) world.Frame(kFrame);
    // Four steps of 0.00025 from 0.9995 pass one whole tile.
    EXPECT_NEAR(drift.xxx, 0.0005f, 1e-5f);
    EXPECT_NEAR(clouds.material.MainTextureWrappedOffset().x, 0.0005f, 1e-5f);
    for (int i = 0; i < 600; ++i) world.Frame(kFrame);
    const double t = world.time().time, v = 0.25 * t;
    EXPECT_NEAR(water.material.MainTextureWrappedOffset().y, float(v - std::floor(v)), 1e-4f);
    EXPECT_EQ(water.material.MainTextureWrappedOffset().x, 0.0f);
    // A pause holds the water.
    const float held = water.material.MainTextureWrappedOffset().y;
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_EQ(water.material.MainTextureWrappedOffset().y, held);
}

TEST(RandomSpawn, ShowsExactlyOneVariantTheSameForTheSameSeed) {
    auto load = [](int seed, int variants) {
        eng::World world;
        eng::GameObject& prop = world.CreateObject("Rock");
        auto& spawn = prop.AddComponent<game::RandomSpawn>();
        for (int i = 0; i < variants; ++i) {
            eng::GameObject& look = world.CreateObject("Look" + std::to_string(i));
            look.transform().SetParent(&prop.transform());
            spawn.GO.push_back(&look);
        }
        spawn.Seed = seed;
        world.Frame(kFrame);
        int shown = 0, which = -1;
        for (int i = 0; i < variants; ++i)
            if (spawn.GO[size_t(i)]->activeSelf()) ++shown, which = i;
        EXPECT_EQ(shown, variants ? 1 : 0) << seed;
        EXPECT_EQ(which, variants ? spawn.num : -1) << seed;
        return which;
    };
    std::vector<int> seen(3, 0);
    for (int seed = 1; seed <= 30; ++seed) {
        const int first = load(seed, 3);
        EXPECT_EQ(load(seed, 3), first) << seed;  // a second run looks the same
        EXPECT_EQ(game::RandomSpawn::Pick(std::uint32_t(seed), 3), first);
        ++seen[size_t(first)];
    }
    for (int n : seen) EXPECT_GT(n, 3);  // every look turns up
    load(0, 3);  // unseeded: still exactly one
    load(5, 0);  // nothing to choose from is no fault
}

TEST(DesignerHelpers, TriggerFunctionsRotateAndSlideIn) {
    eng::World world;
    eng::GameObject& later = world.CreateObject("Later");
    later.AddComponent<game::TriggerFunctions>().DeactivateOnStart = true;
    eng::GameObject& gone = world.CreateObject("Gone");
    auto& gonef = gone.AddComponent<game::TriggerFunctions>();
    eng::GameObject& wheel = world.CreateObject("Wheel");
    wheel.AddComponent<game::Rotate>().speed = 2.0f;
    eng::GameObject& banner = world.CreateObject("Banner");
    auto& slide = banner.AddComponent<game::VisualRandomMove>();
    world.Frame(kFrame);
    EXPECT_FALSE(later.activeSelf());
    later.GetComponent<game::TriggerFunctions>()->Activate();
    EXPECT_TRUE(later.activeSelf());
    gonef.DestroyObject();
    world.Frame(kFrame);
    EXPECT_EQ(world.Find("Gone"), nullptr);

    slide.StartAnimation();
    EXPECT_EQ(banner.transform().localPosition.x, game::VisualRandomMove::kStartX);
    EXPECT_GE(slide.EndPoint, -1310);
    EXPECT_LE(slide.EndPoint, -1191);
    int frames = 0;
    while (slide.isRuning && frames < 60 * 60) world.Frame(kFrame), ++frames;
    EXPECT_FALSE(slide.isRuning);
    EXPECT_LE(std::abs(banner.transform().localPosition.x - float(slide.EndPoint)), 10.0f);
    // Two degrees a physics step, about the backward axis: clockwise as seen by the camera.
    const float turned = std::fmod(2.0f * float(world.time().fixedStepCount), 360.0f);
    EXPECT_NEAR(std::fmod(360.0f - wheel.transform().eulerAngles().z, 360.0f), turned, 0.05f);
}

} // namespace
