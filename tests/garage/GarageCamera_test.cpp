#include <gtest/gtest.h>

#include <cmath>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "garage/CameraMainMenu.h"
#include "garage/GarageOrbit.h"
#include "garage/MoveCamera.h"
#include "platform/World.h"
#include "platform/ui/PointerHandler.h"

using game::CameraMainMenu;

namespace {
float Wrap(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
} // namespace

// A pivot with the camera under it, as the garage scene places them.
class GarageCamera : public ::testing::Test {
protected:
    void SetUp() override {
        core::SaveStore::SetCurrent(&store);
        eng::GameObject& p = world.CreateObject("CameraPivot");
        pivot = &p.AddComponent<CameraMainMenu>();
        eng::GameObject& c = world.CreateObject("Camera", &p.transform());
        camera = &c.AddComponent<game::MoveCamera>();
        camera->RotatePoint = &p;
        pivot->MC = camera;
        Frame();
    }
    void TearDown() override { core::SaveStore::SetCurrent(nullptr); }
    void Frame(float dt = 1.0f / 60.0f) { world.Frame(dt); }
    eng::Vec3 Angles() const {
        eng::Vec3 e = pivot->transform().localEulerAngles();
        return {Wrap(e.x), Wrap(e.y), Wrap(e.z)};
    }
    void Turn(eng::Vec3 e) { pivot->transform().SetLocalEulerAngles(e); }

    core::SaveStore store;
    eng::World world;
    CameraMainMenu* pivot = nullptr;
    game::MoveCamera* camera = nullptr;
};

TEST(GarageCameraClamp, PitchLimitsAreSignedAngles) {
    struct Case {
        float angle, expected;
    } cases[] = {{350, 350}, {300, 350}, {20, 20}, {41, 40}, {45, 40}, {0, 0}, {180, 40}, {181, 350}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraMainMenu::Clamp(c.angle, -10, 40), c.expected) << c.angle;
}

TEST_F(GarageCamera, TheRollIsClearedAndThePitchHeldInItsLimits) {
    Turn({60, 100, 30});
    Frame();
    const eng::Vec3 e = Angles();
    EXPECT_NEAR(e.x, 40.0f, 0.01f);
    EXPECT_NEAR(e.y, 100.0f, 0.01f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
}

TEST_F(GarageCamera, PresetsAreApproachedAndHeldUntilReleased) {
    struct Case {
        void (CameraMainMenu::*preset)();
        eng::Vec3 angle;
    } cases[] = {{&CameraMainMenu::TopAngleCamera, {20, 65, 0}}, {&CameraMainMenu::SideAngleCamera, {0, 330, 0}}};
    for (const Case& c : cases) {
        Turn({5, 180, 0});
        (pivot->*c.preset)();
        for (int i = 0; i < 180; ++i) Frame();
        EXPECT_NEAR(Angles().x, c.angle.x, 0.5f);
        EXPECT_NEAR(Angles().y, c.angle.y, 0.5f);
        EXPECT_TRUE(pivot->rotate) << "held at the preset";
    }
    pivot->FreeAngleCamera();
    Turn({10, 200, 0});
    Frame();
    EXPECT_NEAR(Angles().y, 200.0f, 0.01f);
}

TEST_F(GarageCamera, TheCaseViewIsPacedByTheFrameRateTarget) {
    struct Case {
        int fps;
        float yawAfterOne; // from 100 toward 0
    } cases[] = {{60, 90.0f}, {30, 80.0f}, {45, 100.0f}};
    for (const Case& c : cases) {
        pivot->TargetFrameRate = c.fps;
        pivot->FreeAngleCamera();
        Turn({0, 100, 0});
        pivot->CaseAngleCamera();
        EXPECT_TRUE(pivot->Case);
        Frame();
        EXPECT_NEAR(Angles().y, c.yawAfterOne, 0.05f) << c.fps;
    }
    // At 45 nothing moves; the animation starts only if the yaw is already within a degree.
    pivot->TargetFrameRate = 45;
    pivot->FreeAngleCamera();
    Turn({0, 0.5f, 0});
    pivot->CaseAngleCamera();
    Frame();
    EXPECT_TRUE(pivot->animStop);
    // At 30, from afar, it arrives and starts the animation once.
    pivot->TargetFrameRate = 30;
    pivot->FreeAngleCamera();
    Turn({0, 90, 0});
    pivot->CaseAngleCamera();
    int frames = 0;
    while (!pivot->animStop && frames < 100) Frame(), ++frames;
    EXPECT_TRUE(pivot->animStop);
    EXPECT_LT(frames, 40);
    // The settings' target: 1 is 60, anything else 30.
    pivot->TargetFrameRate = 0;
    store.SetInt(core::keys::kFpsTarget.Of(), 1);
    pivot->FreeAngleCamera();
    Turn({0, 100, 0});
    pivot->CaseAngleCamera();
    Frame();
    EXPECT_NEAR(Angles().y, 90.0f, 0.05f);
}

TEST_F(GarageCamera, RimViewOffStopsWhereThePivotIsAndReframesTheCar) {
    Turn({0, 200, 0});
    pivot->RimAngle(true);
    EXPECT_TRUE(camera->Rims);
    for (int i = 0; i < 5; ++i) Frame();
    const float yaw = Angles().y;
    pivot->RimAngle(false);
    EXPECT_FALSE(pivot->rotate);
    EXPECT_FALSE(camera->Rims);
    Frame();
    EXPECT_NEAR(Angles().y, yaw, 0.01f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(camera->transform().localPosition.z, camera->cur, 0.01f) << "back at the car framing";
}

TEST_F(GarageCamera, ABigCarMovesTheDepthBackAndANormalOneForwardInHalfASecond) {
    camera->Move = true;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(std::max(camera->cur, camera->max), camera->max);
    EXPECT_TRUE(camera->BigCar);
    camera->Move = false;
    Frame(0.25f);
    EXPECT_NEAR(camera->cur, -3.5f, 0.02f) << "halfway after a quarter second";
    Frame(0.25f);
    EXPECT_NEAR(camera->cur, -3.0f, 0.02f);
    EXPECT_FALSE(camera->BigCar);
}

TEST_F(GarageCamera, DraggingOrbitsThePivotAndReleasesAPreset) {
    auto& area = world.CreateObject("OrbitArea").AddComponent<game::GarageOrbit>();
    area.Pivot = &pivot->gameObject();
    Turn({10, 100, 0});
    pivot->SideAngleCamera();
    eng::PointerEvent e;
    e.delta = {40, 20};
    area.Drag(e);
    EXPECT_FALSE(pivot->rotate);
    EXPECT_NEAR(Angles().y, 110.0f, 0.01f);
    EXPECT_NEAR(Angles().x, 15.0f, 0.01f);
    e.delta = {0, 400};
    area.Drag(e);
    Frame();
    EXPECT_NEAR(Angles().x, 40.0f, 0.01f) << "the pitch limit holds a drag too";
}
