#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Mat3.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"

using namespace eng;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Euler, SingleAxisRotationsFollowTheConvention) {
    struct Case {
        Vec3 euler, in, out;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},  // yaw turns +z toward +x
        {{0, 90, 0}, Vec3::Right(), Vec3::Back()},
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},   // positive pitch looks down
        {{90, 0, 0}, Vec3::Up(), Vec3::Forward()},
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},       // roll turns +x toward +y
        {{0, 45, 0}, Vec3::Forward(), {s, 0, s}},
    };
    for (const Case& c : cases) {
        ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
        ExpectNear(Mat3::Euler(c.euler) * c.in, c.out);
    }
}

TEST(Euler, AppliedZThenXThenY) {
    Vec3 e{20, 35, -50};
    Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                    Quat::AngleAxis(e.z, Vec3::Forward());
    for (Vec3 v : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 2}}) {
        ExpectNear(Quat::Euler(e) * v, composed * v);
        ExpectNear(Mat3::Euler(e) * v, composed * v);
    }
}

TEST(Euler, RaceCameraLooksAheadAndDown) {
    Vec3 f = Quat::Euler(5, 30, 0).Forward();
    EXPECT_GT(f.x, 0.0f);  // toward the driving direction
    EXPECT_LT(f.y, 0.0f);  // a little down
    EXPECT_GT(f.z, 0.0f);  // into the scene
}

TEST(Euler, RoundTripsAndReportsZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},  {5, 30, 0},     {-10, 200, -30},
                          {80, -170, 45}, {0, 359, 1},   {-89, 12, 270}, {45, 90, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::Euler(e);
        Vec3 back = q.ToEuler();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // Same rotation, whatever the representative angles.
        EXPECT_LT(Angle(q, Quat::Euler(back)), 0.01f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-3f);
    }
}

TEST(Euler, StraightDownPitchKeepsTheLookDirection) {
    for (Vec3 e : {Vec3{90, 40, 0}, Vec3{90, 10, 30}, Vec3{-90, 70, -20}}) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.ToEuler());
        EXPECT_LT(Angle(q, back), 0.05f);
    }
}

TEST(Quat, LookRotationAndMatrixAgree) {
    Vec3 dir = Vec3{1, -0.3f, 2}.Normalized();
    Quat q = Quat::LookRotation(dir);
    ExpectNear(q.Forward(), dir);
    EXPECT_NEAR(q.Right().y, 0.0f, 1e-5f);  // no roll
    EXPECT_LT(Angle(Mat3::FromQuat(q).ToQuat(), q), 0.01f);
    // Degenerate input gives a valid rotation, not NaNs.
    Quat up = Quat::LookRotation(Vec3::Up());
    ExpectNear(up.Forward(), Vec3::Up());
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(Quat, FromToSlerpAndRotateTowards) {
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Up()) * Vec3::Right(), Vec3::Up());
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Left()) * Vec3::Right(), Vec3::Left());
    Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Angle(a, Slerp(a, b, 0.5f)), 45.0f, 0.01f);
    EXPECT_NEAR(Angle(a, RotateTowards(a, b, 10.0f)), 10.0f, 0.01f);
    EXPECT_EQ(RotateTowards(a, b, 100.0f), b);
}

TEST(Mat4, TrsInverseAndComposition) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 0.5f});
    Vec3 p{4, -5, 6};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    ExpectNear(m.AffineInverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    Mat4 composed = Mat4::Translate({1, 2, 3}) * Mat4::Rotate(Quat::Euler(10, 20, 30)) * Mat4::Scale({2, 3, 0.5f});
    ExpectNear(composed.MultiplyPoint(p), m.MultiplyPoint(p));
    ExpectNear(m.MultiplyVector({1, 0, 0}), Quat::Euler(10, 20, 30) * Vec3{2, 0, 0});
    // A singular matrix inverts to the identity instead of NaNs.
    EXPECT_EQ(Mat4::Scale({0, 1, 1}).Inverse(), Mat4::Identity());
}

TEST(Vec, NormalizeZeroAndCrossHandedness) {
    EXPECT_EQ(Vec3::Zero().Normalized(), Vec3::Zero());
    EXPECT_EQ(Vec2::Zero().Normalized(), Vec2::Zero());
    EXPECT_EQ(Cross(Vec3::Up(), Vec3::Forward()), Vec3::Right());
    EXPECT_NEAR(Angle(Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
    static_assert(Dot(Vec3{1, 2, 3}, Vec3{4, 5, 6}) == 32.0f);
}

TEST(Mathf, AnglesAndHelpers) {
    struct Case {
        float in, wrapped180, wrapped360;
    };
    const Case cases[] = {{0, 0, 0}, {190, -170, 190}, {-190, 170, 170}, {360, 0, 0}, {540, 180, 180}, {-30, -30, 330}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::WrapAngle180(c.in), c.wrapped180, 1e-4f) << c.in;
        EXPECT_NEAR(Mathf::WrapAngle360(c.in), c.wrapped360, 1e-4f) << c.in;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    float vel = 0.0f, x = 0.0f;
    for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 1.0f, vel, 0.2f, 0.02f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(Color, ParseMultiplyAndFloats) {
    Color c;
    EXPECT_TRUE(Color::Parse("#FF8000", c));
    EXPECT_EQ(c, (Color{255, 128, 0, 255}));
    EXPECT_TRUE(Color::Parse("10203040", c));
    EXPECT_EQ(c, (Color{0x10, 0x20, 0x30, 0x40}));
    Color before = c;
    for (const char* bad : {"", "#12345", "#GG0000", "#1234567", "red"}) {
        EXPECT_FALSE(Color::Parse(bad, c)) << bad;
        EXPECT_EQ(c, before);
    }
    EXPECT_EQ(Color::White() * Color(10, 20, 30, 40), Color(10, 20, 30, 40));
    EXPECT_EQ(Color(255, 128, 0) * Color(128, 255, 0), Color(128, 128, 0));
    EXPECT_EQ(Color::FromFloat(1, 0.5f, 0, 2), Color(255, 128, 0, 255));
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), Color(128, 128, 128, 255));
    static_assert(Color::FromHex(0x336699) == Color(0x33, 0x66, 0x99, 255));
}

TEST(Ray, PlaneIntersection) {
    Ray r{{0, 0, -10}, Vec3{0, 0, 1}};
    float t = 0;
    ASSERT_TRUE(r.IntersectPlaneZ(0, t));
    EXPECT_FLOAT_EQ(t, 10.0f);
    EXPECT_FALSE(r.IntersectPlaneZ(-20, t));  // behind
    Ray parallel{{0, 0, 0}, Vec3{1, 0, 0}};
    EXPECT_FALSE(parallel.IntersectPlaneZ(1, t));
}
