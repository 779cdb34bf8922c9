// A main picture with an offset repeats: the texture holds it 2 x 2, the mesh
// maps one tile and the wrapped offset slides over the four.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

using namespace eng;

namespace {
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kBlue{30, 40, 220, 255};
} // namespace

class RepeatingTextureTest : public HeadlessTest {};

TEST_F(RepeatingTextureTest, OffsetSlidesThePictureAndWraps) {
    // One tile is red on the left, blue on the right; the texture holds it twice over.
    Image picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.At(x, y) = x % 2 == 0 ? kRed : kBlue;
    std::string error;
    auto texture = Texture::FromImage(device, picture, &error);
    ASSERT_TRUE(texture) << error;
    CameraView cam;
    cam.SetViewport(float(width), float(height));
    cam.SetFieldOfView(60);
    // A 4 m quad 5 m ahead, looked at where u is 0.2 and 0.7 (clear of every
    // texel edge, halved or not).
    const float metre = float(width) / 2 / (5.0f * 0.57735f * float(width) / float(height));
    const int left = width / 2 - int(1.2f * metre), right = width / 2 + int(0.8f * metre);
    struct Case { float offset; Color atLeft, atRight; };
    for (const Case& c : {Case{0.0f, kRed, kBlue}, Case{0.5f, kBlue, kRed}, Case{1.5f, kBlue, kRed},
                          Case{-0.5f, kBlue, kRed}, Case{3.0f, kRed, kBlue}}) {
        Material m(Color::White(), texture);
        m.SetTextureOffset("_MainTex", {c.offset, 0.0f});
        DrawList list;
        list.Add(Mesh::Quad({4, 4}, Color::White()), Mat4::Translate({0, 0, 5}), m);
        device.BeginFrame(Color{0, 0, 0, 255});
        list.Draw(device, cam);
        const Image shot = Capture("repeat");
        const Color l = shot.At(left, height / 2), r = shot.At(right, height / 2);
        EXPECT_TRUE(Near(l, c.atLeft, 12)) << c.offset << ": " << int(l.r) << " " << int(l.g) << " " << int(l.b);
        EXPECT_TRUE(Near(r, c.atRight, 12)) << c.offset << ": " << int(r.r) << " " << int(r.g) << " " << int(r.b);
    }
}

TEST_F(RepeatingTextureTest, ScrollingEveryFrameAllocatesNothingOnceWarm) {
    auto texture = Texture::FromImage(device, Image(4, 4, kBlue));
    ASSERT_TRUE(texture);
    Material water(Color::White(), texture);
    Mesh strip;
    for (int k = 0; k < 8; ++k) strip.Append(Mesh::Quad({1, 1}, Color::White()), Mat4::Translate({float(k) - 4, 0, 0}));
    CameraView cam;
    cam.SetViewport(float(width), float(height));
    DrawList list;
    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 60.0f;
        // As the water and waterfall props do: a new offset on every frame, under its other names too.
        water.SetTextureOffset("_Texture", {0.0f, 0.45f * t});
        water.SetTextureOffset("_MainTex", {0.00025f * t, 0.45f * t});
        list.Clear();
        list.Add(strip, Mat4::Translate({0, 0, 6}), water);
        list.Prepare(cam);
    };
    frame();
    frame();
    alloc_counter::Start();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(alloc_counter::Stop(), 0);
}
