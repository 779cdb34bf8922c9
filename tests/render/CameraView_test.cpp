#include <gtest/gtest.h>

#include "platform/render/CameraView.h"

using namespace eng;

namespace {
// The race framing: offset (-2, 4, -7) from the car, rotation (5, 30, 0).
CameraView RaceCamera(Vec3 car) {
    CameraView cam;
    cam.SetViewport(1280, 720);
    cam.SetFieldOfView(60);
    cam.SetPosition(car + Vec3{-2, 4, -7});
    cam.SetEuler({5, 30, 0});
    return cam;
}
} // namespace

TEST(CameraView, RaceCameraShowsTheCarAndTheRoadAhead) {
    Vec3 car{100, 3, 0};
    CameraView cam = RaceCamera(car);
    Vec3 s = cam.WorldToScreen(car);
    EXPECT_GT(s.z, 0.0f);
    EXPECT_TRUE(cam.IsVisible(car));
    EXPECT_GT(s.y, 360.0f);  // seen from above: the car sits below the centre
    // The road ahead along +x appears further right.
    Vec3 ahead = cam.WorldToScreen(car + Vec3{10, 0, 0});
    EXPECT_GT(ahead.x, s.x);
    EXPECT_GT(ahead.x, 640.0f);
    // Something behind the car is further left.
    EXPECT_LT(cam.WorldToScreen(car - Vec3{5, 0, 0}).x, s.x);
    // The near edge of the road band (z = -1.5) is lower on screen than the far edge.
    EXPECT_GT(cam.WorldToScreen(car + Vec3{0, 0, -1.5f}).y, cam.WorldToScreen(car + Vec3{0, 0, 1.5f}).y);
}

TEST(CameraView, FartherPointsLookSmaller) {
    CameraView cam = RaceCamera({0, 0, 0});
    // A 1 m post at the track and the same post on a hill 40 m further back.
    auto height = [&](float z) {
        return cam.WorldToScreen({5, 0, z}).y - cam.WorldToScreen({5, 1, z}).y;
    };
    EXPECT_GT(height(0), 0.0f);
    EXPECT_GT(height(0), height(40));
    EXPECT_GT(height(40), height(200));
}

TEST(CameraView, KnownPointsProjectToKnownPixels) {
    CameraView cam;
    cam.SetViewport(800, 600);
    cam.SetFieldOfView(90);  // tan(45) = 1: at depth d the half-height is d
    Vec3 c = cam.WorldToScreen({0, 0, 10});
    EXPECT_NEAR(c.x, 400, 1e-3);
    EXPECT_NEAR(c.y, 300, 1e-3);
    EXPECT_NEAR(cam.WorldToScreen({0, 10, 10}).y, 0, 1e-3);     // top edge
    EXPECT_NEAR(cam.WorldToScreen({0, -10, 10}).y, 600, 1e-3);  // bottom edge
    EXPECT_NEAR(cam.WorldToScreen({10, 0, 10}).x, 700, 1e-3);   // square pixels: 300 px per unit of x/z
}

TEST(CameraView, ScreenRaysGoBackThroughTheProjectedPoint) {
    CameraView cam = RaceCamera({20, 1, 0});
    const Vec3 points[] = {{20, 1, 0}, {25, 0, 1.5f}, {14, 3, -1}, {30, 8, 20}};
    for (Vec3 p : points) {
        Vec3 s = cam.WorldToScreen(p);
        Ray ray = cam.ScreenToWorldRay({s.x, s.y});
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        float t = Dot(p - ray.origin, ray.direction);
        EXPECT_LT(Distance(ray.At(t), p), 1e-3f);
        Vec3 back = cam.ScreenToWorldPoint({s.x, s.y}, s.z);
        EXPECT_LT(Distance(back, p), 1e-3f);
    }
    // A touch on the car's pixel hits the track plane at the car.
    Vec3 s = cam.WorldToScreen({20, 1, 0});
    float t = 0;
    ASSERT_TRUE(cam.ScreenToWorldRay({s.x, s.y}).IntersectPlaneZ(0, t));
    EXPECT_LT(Distance(cam.ScreenToWorldRay({s.x, s.y}).At(t), Vec3{20, 1, 0}), 1e-3f);
}

TEST(CameraView, BehindAndTooFarAreNotVisible) {
    CameraView cam;
    cam.SetClipPlanes(0.5f, 100.0f);
    EXPECT_FALSE(cam.IsVisible({0, 0, -1}));
    EXPECT_FALSE(cam.IsVisible({0, 0, 0.2f}));
    EXPECT_FALSE(cam.IsVisible({0, 0, 150}));
    EXPECT_TRUE(cam.IsVisible({0, 0, 50}));
}
