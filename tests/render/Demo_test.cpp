#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"

using namespace eng;

namespace {

std::vector<Vec2> HillLine(float x0, float x1, float step, float base, float amp, float freq, float phase) {
    std::vector<Vec2> pts;
    for (float x = x0; x <= x1 + 1e-3f; x += step)
        pts.push_back({x, base + amp * std::sin(x * freq + phase) + 0.4f * amp * std::sin(x * freq * 2.7f + phase)});
    return pts;
}

} // namespace

// A whole race-like frame: sky, parallax hills, the road band, a box car with
// wheels and the HUD. Writes /tmp/crestline_render_demo.png to look at.
class DemoFrame : public HeadlessTest {
protected:
    void SetUp() override {
        width = 1280;
        height = 720;
        HeadlessTest::SetUp();
    }
};

TEST_F(DemoFrame, RaceSceneWithHud) {
    const Vec3 car{12, 0, 0};
    CameraView cam;
    cam.SetViewport(float(width), float(height));
    cam.SetFieldOfView(60);
    cam.SetClipPlanes(0.3f, 1000);
    cam.SetPosition(car + Vec3{-2, 4, -7});
    cam.SetEuler({5, 30, 0});

    const GradientStop skyStops[] = {
        {0.0f, Color{70, 130, 210, 255}}, {0.6f, Color{150, 200, 240, 255}}, {1.0f, Color{235, 235, 220, 255}}};
    auto sky = Texture::FromImage(device, Image::VerticalGradient(4, 256, skyStops));
    auto ground = Texture::FromImage(device, Image::ValueNoise(64, 64, 3, 4, 3, Color{120, 95, 60, 255},
                                                               Color{165, 135, 90, 255}));
    ASSERT_TRUE(sky && ground);

    DrawList list;
    // Sky: a picture facing the camera far behind everything, filling the view.
    Material skyMat(Color::White(), sky);
    list.Add(Mesh::Quad({1300, 700}), Mat4::TRS(cam.Position() + cam.Forward() * 500, cam.Rotation()), skyMat, -10);
    // Hills at growing depth, paler with distance.
    struct Hill {
        float z, base, amp;
        Color top, bottom;
    };
    const Hill hills[] = {{220, 10, 14, {120, 150, 170, 255}, {150, 175, 190, 255}},
                          {90, 2, 7, {70, 130, 80, 255}, {95, 150, 100, 255}},
                          {35, -1, 3, {50, 120, 55, 255}, {70, 140, 70, 255}}};
    for (const Hill& h : hills) {
        auto line = HillLine(-200, 300, 4, h.base, h.amp, 0.05f + 2.0f / h.z, h.z);
        list.Add(Mesh::ProfileFill(line, -40, h.z, h.top, h.bottom), Mat4::Identity(), Material(), -5);
    }
    // The road: a profile band from z -1.5 to 1.5 and the ground below its near edge,
    // a layer below what rests on it (a surface under an object defeats depth sorting).
    auto road = HillLine(-30, 120, 1.0f, 0, 1.2f, 0.12f, 0.0f);
    Material roadMat(Color::White(), ground);
    list.Add(Mesh::Band(road, -1.5f, 1.5f, Color{200, 200, 200, 255}, Color{170, 170, 170, 255}, 4.0f),
             Mat4::Identity(), roadMat, -1);
    list.Add(Mesh::ProfileFill(road, -30, -1.5f, Color{110, 80, 50, 255}, Color{60, 40, 25, 255}), Mat4::Identity(),
             roadMat, -1);
    // The car: a body, a cabin and two wheels, resting on the road.
    float y = 1.2f * std::sin(car.x * 0.12f) + 0.4f * 1.2f * std::sin(car.x * 0.12f * 2.7f);
    Mesh body = Mesh::Box({3.6f, 0.7f, 1.6f}, Color{210, 40, 40, 255});
    body.Append(Mesh::Box({1.8f, 0.6f, 1.4f}, Color{60, 70, 90, 255}), Mat4::Translate({-0.3f, 0.6f, 0}));
    Mat4 carPose = Mat4::TRS({car.x, y + 0.9f, 0}, Quat::Euler(0, 0, 4));
    Material paint;
    // Body and wheels sort together at the car's position, wheels last.
    const Vec3 carPoint = carPose.Translation();
    list.Add(body, carPose, paint, 0, {.sortPoint = carPoint});
    Mesh wheel = Mesh::Wheel(0.45f, 5, Color{25, 25, 25, 255}, Color{180, 180, 190, 255}, Color{220, 220, 230, 255},
                             Color{90, 90, 90, 255});
    for (float wx : {-1.2f, 1.2f})
        list.Add(wheel, carPose * Mat4::TRS({wx, -0.45f, -0.85f}, Quat::Euler(0, 0, wx * 40)), Material(), 0,
                 {.sortPoint = carPoint});
    // A ghost car, translucent, a little behind.
    Material ghost(Color{255, 255, 255, 110});
    list.Add(body, Mat4::TRS({car.x - 5, 1.2f * std::sin((car.x - 5) * 0.12f) + 0.6f, 0.3f}, Quat::Euler(0, 0, -3)),
             ghost);

    TextRenderer text(device);
    ASSERT_TRUE(text.Ok());
    UiRenderer ui(device, text);

    device.BeginFrame(Color{150, 200, 240, 255});
    list.Draw(device, cam);
    ui.BeginFrame();
    TextStyle title;
    title.size = 56;
    title.bold = true;
    title.hAlign = HAlign::Center;
    title.effect = TextEffect::Outline;
    title.effectColor = Color{0, 0, 0, 200};
    title.effectDistance = 3;
    ui.DrawText("Crestline", {0, 20, 1280, 80}, title);
    TextStyle timer;
    timer.size = 36;
    timer.hAlign = HAlign::Right;
    timer.effect = TextEffect::Shadow;
    ui.DrawText("00:12:345", {900, 24, 350, 50}, timer);
    ui.FillRoundedRect({30, 640, 320, 50}, 14, Color{0, 0, 0, 120});
    ui.DrawImageFilled(nullptr, {40, 650, 300, 30}, Color{250, 200, 40, 255}, FillMethod::Horizontal,
                       FillOrigin::Left, 0.65f);
    TextStyle label;
    label.size = 22;
    label.vAlign = VAlign::Middle;
    label.hAlign = HAlign::Center;
    ui.DrawText("Топливо", {40, 650, 300, 30}, label);
    ui.DrawImageFilled(nullptr, {1160, 600, 90, 90}, Color{255, 255, 255, 200}, FillMethod::Radial360,
                       FillOrigin::Top, 0.7f);

    const auto path = std::filesystem::path("/tmp/crestline_render_demo.png");
    std::string error;
    ASSERT_TRUE(device.Screenshot(path, &error)) << error;
    device.EndFrame();

    Image img;
    ASSERT_TRUE(img.Load(path));
    EXPECT_EQ(img.Width(), 1280);
    EXPECT_EQ(img.Height(), 720);
    // The car's body colour is where the car projects.
    Vec3 s = cam.WorldToScreen(carPose.MultiplyPoint({0.8f, 0.0f, -0.8f}));
    Color c = img.At(int(s.x), int(s.y));
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.g, 80);
    // The top of the frame is sky, the bottom is ground.
    EXPECT_GT(img.At(100, 150).b, 180);
    EXPECT_LT(img.At(640, 715).b, 100);
    EXPECT_GT(list.Stats().trianglesOut, 500u);
}
