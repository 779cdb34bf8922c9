#include <gtest/gtest.h>

#include "platform/World.h"
#include "vehicle/CameraFollow.h"

namespace {
struct CameraRig {
    eng::World world;
    eng::GameObject& car = world.CreateObject("Car");
    eng::GameObject& cam = world.CreateObject("Camera");
    game::CameraFollow& follow = cam.AddComponent<game::CameraFollow>();
    CameraRig() {
        car.tag = "Player";
        follow.x = 1;
        follow.y = 2;
        follow.z = -12; // the scene's opening framing
        world.Frame(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
};
} // namespace

TEST(CameraFollow, HoldsTheOpeningOffsetUntilTheStart) {
    CameraRig r;
    r.car.transform().SetPosition({10, 3, 0});
    r.Frames(30);
    EXPECT_EQ(r.cam.transform().position(), eng::Vec3(11, 5, -12));
}

TEST(CameraFollow, GlidesToTheDrivingFramingAndRotation) {
    CameraRig r;
    r.follow.StartMove = true;
    r.Frames(1);
    EXPECT_GT(r.follow.x, -2.0f) << "a glide never jumps";
    r.Frames(600);
    EXPECT_NEAR(r.follow.x, -2.0f, 1e-3f);
    EXPECT_NEAR(r.follow.y, 4.0f, 1e-3f);
    EXPECT_NEAR(r.follow.z, -7.0f, 1e-3f);
    eng::Vec3 e = r.cam.transform().eulerAngles();
    EXPECT_NEAR(e.x, 5.0f, 0.05f);
    EXPECT_NEAR(e.y, 30.0f, 0.05f);
}

TEST(CameraFollow, FastGlideCompletesInOneFrameAndDeadStopsFollowing) {
    CameraRig r;
    r.follow.speed = 60.0f; // speed x frame time = 1
    r.follow.EndMove = true;
    r.follow.xE = 3;
    r.follow.yE = 1;
    r.follow.zE = -20;
    r.Frames(1);
    EXPECT_FLOAT_EQ(r.follow.x, 3.0f);
    EXPECT_FLOAT_EQ(r.follow.z, -20.0f);
    r.Frames(2);
    eng::Vec3 held = r.cam.transform().position();
    r.follow.Dead = true;
    r.car.transform().SetPosition({0, -50, 0});
    r.Frames(30);
    EXPECT_EQ(r.cam.transform().position(), held);
}

// A wrecked car is framed from higher up at the driving rotation, so it shows
// below the game-over panel; that glide takes over from the others.
TEST(CameraFollow, AWreckGlidesToItsOwnFramingAndKeepsTheRotation) {
    CameraRig r;
    r.follow.speed = 60.0f;
    r.follow.StartMove = true;
    r.Frames(1);
    const eng::Quat driving = r.cam.transform().rotation();
    r.follow.EndMove = true; // a wrecked car sliding over the finish line
    r.follow.WreckMove = true;
    r.car.transform().SetPosition({40, 1, 0});
    r.Frames(4); // the glide, then a physics step that places the camera
    EXPECT_FLOAT_EQ(r.follow.x, r.follow.xW);
    EXPECT_FLOAT_EQ(r.follow.y, r.follow.yW);
    EXPECT_FLOAT_EQ(r.follow.z, r.follow.zW);
    EXPECT_GT(r.follow.yW, r.follow.yStart) << "above the driving framing";
    EXPECT_EQ(r.cam.transform().rotation(), driving);
    EXPECT_EQ(r.cam.transform().position(), eng::Vec3(40 + r.follow.xW, 1 + r.follow.yW, r.follow.zW));
}
