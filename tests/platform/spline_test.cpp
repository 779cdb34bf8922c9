#include <gtest/gtest.h>

#include <cmath>

#include "platform/SplineFollower.h"
#include "platform/SplinePath.h"
#include "platform/World.h"

namespace {

TEST(SplinePath, SamplesByLengthThroughEveryPoint) {
    eng::World world;
    auto& path = world.CreateObject("Path").AddComponent<eng::SplinePath>();
    path.points = {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    path.Rebuild();
    EXPECT_NEAR(path.Length(), 40.0f, 0.01f);
    const struct {
        float fraction;
        float x;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 10.0f}, {0.5f, 20.0f}, {0.75f, 30.0f}, {1.0f, 40.0f}, {2.0f, 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        // Equal steps of the fraction are equal distances, however the points are spaced.
        EXPECT_NEAR(path.PointAt(c.fraction).x, c.x, 0.05f);
    }
    // A curve passes through its points.
    path.points = {{0, 0, 0}, {10, 5, 0}, {20, 0, 0}};
    path.Rebuild();
    bool through = false;
    for (int i = 0; i <= 1000; ++i) {
        const eng::Vec3 p = path.PointAt(float(i) / 1000.0f);
        if (std::abs(p.x - 10.0f) < 0.05f && std::abs(p.y - 5.0f) < 0.05f) through = true;
    }
    EXPECT_TRUE(through);
}

TEST(SplinePath, EmptyAndSinglePointPaths) {
    eng::World world;
    eng::GameObject& o = world.CreateObject("Path");
    o.transform().SetPosition({3, 4, 0});
    auto& path = o.AddComponent<eng::SplinePath>();
    EXPECT_EQ(path.PointAt(0.5f).x, 3.0f);
    path.points = {{7, 1, 0}};
    path.Rebuild();
    EXPECT_EQ(path.PointAt(0.5f).x, 7.0f);
    EXPECT_EQ(path.Length(), 0.0f);
}

// A follower arrives at the end after its time scale in game time; a paused
// game holds it, and a time of no length puts it at the end at once.
TEST(SplineFollower, ArrivesAfterItsTimeScale) {
    eng::World world;
    auto& path = world.CreateObject("Path").AddComponent<eng::SplinePath>();
    path.points = {{0, 0, 0}, {100, 0, 0}};
    path.Rebuild();
    eng::GameObject& marker = world.CreateObject("Marker");
    auto& follower = marker.AddComponent<eng::SplineFollower>();
    follower.path = &path;
    follower.timeScale = 10.0f;
    follower.offset = {0, 0, 2};
    for (int i = 0; i < 300; ++i) world.Frame(1.0f / 60.0f);  // 5 s
    EXPECT_NEAR(marker.transform().position().x, 50.0f, 1.0f);
    EXPECT_EQ(marker.transform().position().z, 2.0f);
    world.time().timeScale = 0.0f;
    for (int i = 0; i < 300; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(marker.transform().position().x, 50.0f, 1.0f);
    world.time().timeScale = 1.0f;
    for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60.0f);
    EXPECT_NEAR(marker.transform().position().x, 100.0f, 0.01f);
    EXPECT_EQ(follower.Progress(), 1.0f);

    follower.timeScale = -3.0f;  // a rival "faster than no time"
    follower.Place(0.0f);
    EXPECT_NEAR(marker.transform().position().x, 100.0f, 0.01f);
}

} // namespace
