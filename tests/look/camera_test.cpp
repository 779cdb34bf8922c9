#include "LookFixture.h"

#include "core/Keys.h"
#include "core/SaveStore.h"
#include "platform/physics/Rigidbody.h"
#include "world/TrackBuilder.h"
#include "world/WorldLook.h"

namespace {

int Diff(eng::Color a, eng::Color b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b)});
}

class TrackScene : public LookTest {
protected:
    void SetUp() override {
        width = 640;
        height = 360;
        LookTest::SetUp();
        core::SaveStore::SetCurrent(&store);
        store.SetInt("CurrentCar", 0);
        store.SetInt(core::Key("CarColor1", 0), 68);
        std::string error;
        ASSERT_TRUE(world->LoadSceneNow("TestTrack", &error)) << error;
        Frames(90);
    }
    void TearDown() override {
        LookTest::TearDown();
        core::SaveStore::SetCurrent(nullptr);
    }
    core::SaveStore store;
};

} // namespace

TEST_F(TrackScene, TheRaceCameraSeesTheCar) {
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name, "Camera");
    eng::GameObject* car = world->FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    // The car stands on the track at the spawn point, turned to drive along +x.
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 0.05f);
    eng::CameraView view = cam->View({float(width), float(height)});
    // Both ends of the car are in front of the camera and on screen.
    for (float along : {-1.8f, 0.0f, 1.8f}) {
        eng::Vec3 s = view.WorldToScreen(car->transform().position() + eng::Vec3{along, 0.3f, 0.0f});
        EXPECT_GT(s.z, 0.0f) << along;
        EXPECT_GT(s.x, 0.0f) << along;
        EXPECT_LT(s.x, float(width)) << along;
        EXPECT_GT(s.y, 0.0f) << along;
        EXPECT_LT(s.y, float(height)) << along;
    }
    // And what is drawn there is the car's red paint (palette 68).
    eng::Image img = Shot("track_camera");
    eng::Vec3 side = view.WorldToScreen(car->transform().position() + eng::Vec3{-0.3f, 0.25f, -0.86f});
    eng::Color c = img.At(int(side.x), int(side.y));
    EXPECT_GT(c.r, 120) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    EXPECT_LT(c.g, 70);
    EXPECT_LT(c.b, 70);
}

TEST_F(TrackScene, SkyGroundAndRoadAreWhereTheyBelong) {
    const game::WorldLook& look = game::WorldLook::For(core::levelNames::Forest);
    eng::Image img = Shot("track_layers");
    // The top of the frame is the world's sky, the bottom is ground or road, not sky.
    EXPECT_LT(Diff(img.At(width / 2, 1), look.skyTop), 40);
    eng::Color bottom = img.At(width - 10, height - 4);
    EXPECT_GT(Diff(bottom, look.skyBottom), 60);
    // Many triangles went out, from several layers.
    EXPECT_GT(render().Stats().trianglesOut, 2000u);
}

TEST_F(LookTest, WithoutACameraTheFrameIsOnlyCleared) {
    eng::Image img = Shot("no_camera");
    EXPECT_EQ(img.At(10, 10), eng::RenderSystem::kNoCameraClear);
    EXPECT_EQ(eng::Camera::main(), nullptr);
}

TEST_F(LookTest, TheMainCameraIsTheTaggedOneElseTheLowestDepth) {
    auto make = [&](const char* name, const char* tag, int depth) -> eng::Camera& {
        auto& o = world->CreateObject(name);
        o.tag = tag;
        auto& c = o.AddComponent<eng::Camera>();
        c.depth = depth;
        return c;
    };
    eng::Camera& a = make("A", "", 5);
    eng::Camera& b = make("B", "", 1);
    EXPECT_EQ(eng::Camera::main(), &b);
    eng::Camera& tagged = make("C", "MainCamera", 9);
    EXPECT_EQ(eng::Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(eng::Camera::main(), &b);
    b.gameObject().SetActive(false);
    EXPECT_EQ(eng::Camera::main(), &a);
}
