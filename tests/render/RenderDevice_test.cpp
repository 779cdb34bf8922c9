#include <gtest/gtest.h>
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/render/CameraView.h"
#include "platform/render/Graphics.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

using namespace eng;

TEST_F(HeadlessTest, ScreenshotIsAPngOfTheOutputSizeWithTheDrawnColours) {
    EXPECT_TRUE(device.IsHeadless());
    EXPECT_EQ(device.Width(), width);
    EXPECT_EQ(device.Height(), height);

    const Color clear{20, 40, 60, 255}, green{40, 200, 90, 255};
    CameraView cam;
    cam.SetViewport(float(width), float(height));
    DrawList list;
    Mesh tri;
    tri.AddTriangle({{-1, -1, 5}, green, {}}, {{0, 1, 5}, green, {}}, {{1, -1, 5}, green, {}});
    list.Add(tri, Mat4::Identity(), Material());

    device.BeginFrame(clear);
    list.Draw(device, cam);
    device.EndFrame();
    // Headless, the last frame can still be captured after EndFrame.
    Image img = Capture("triangle");
    ASSERT_EQ(img.Width(), width);
    ASSERT_EQ(img.Height(), height);
    Vec3 inside = cam.WorldToScreen({0, -0.5f, 5});
    EXPECT_TRUE(Near(img.At(int(inside.x), int(inside.y)), green));
    EXPECT_TRUE(Near(img.At(2, 2), clear));
    EXPECT_EQ(img.At(2, 2).a, 255);
}

TEST_F(HeadlessTest, RequestedScreenshotIsWrittenAtEndOfFrame) {
    auto path = TempPng("requested");
    std::filesystem::remove(path);
    device.BeginFrame(Color::Red());
    device.RequestScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    device.EndFrame();
    EXPECT_TRUE(device.LastScreenshotOk());
    Image img;
    ASSERT_TRUE(img.Load(path));
    EXPECT_TRUE(Near(img.At(10, 10), Color::Red()));
    EXPECT_EQ(device.FrameIndex(), 1u);
}

TEST_F(HeadlessTest, ScreenshotToAnUnwritablePlaceFailsCleanly) {
    device.BeginFrame(Color::Black());
    std::string error;
    EXPECT_FALSE(device.Screenshot("/proc/crest_no_such_dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST(RenderDeviceConfig, BadSizeIsRefused) {
    RenderDevice d;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    cfg.width = 0;
    std::string error;
    EXPECT_FALSE(d.Open(cfg, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(d.IsOpen());
    // Drawing on a closed device is harmless.
    d.BeginFrame(Color::Black());
    d.EndFrame();
    EXPECT_FALSE(d.Screenshot("/tmp/crest_render_closed.png"));
}

TEST_F(HeadlessTest, TexturedGeometryShowsTheTexture) {
    // Left half red, right half blue, a big texture on a big quad: the case the
    // software rasteriser gets wrong unless the triangles are split.
    Image halves(1024, 64, Color{250, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 512; x < 1024; ++x) halves.At(x, y) = Color{0, 0, 250, 255};
    auto tex = Texture::FromImage(device, halves);
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->HasAlpha());
    EXPECT_EQ(tex->Width(), 1024);
    Material m(Color::White(), tex);
    CameraView cam;
    cam.SetViewport(float(width), float(height));
    DrawList list;
    list.Add(Mesh::Quad({10.2f, 10}), Mat4::Translate({0, 0, 5}), m);
    device.BeginFrame(Color::Black());
    list.Draw(device, cam);
    Image img = Capture("textured");
    for (int y : {5, height / 2, height - 5}) {
        EXPECT_TRUE(Near(img.At(width / 4, y), Color{250, 0, 0, 255}, 8)) << y;
        EXPECT_TRUE(Near(img.At(width * 3 / 4, y), Color{0, 0, 250, 255}, 8)) << y;
    }
}

TEST(ImageGenerators, GradientAndNoise) {
    Image g = Image::VerticalGradient(4, 11, Color{0, 0, 0, 255}, Color{200, 100, 50, 255});
    EXPECT_EQ(g.At(0, 0), (Color{0, 0, 0, 255}));
    EXPECT_EQ(g.At(3, 10), (Color{200, 100, 50, 255}));
    EXPECT_EQ(g.At(2, 5), (Color{100, 50, 25, 255}));
    const GradientStop stops[] = {{0.0f, Color::White()}, {0.5f, Color::Red()}, {1.0f, Color::Black()}};
    Image s = Image::VerticalGradient(1, 3, stops);
    EXPECT_EQ(s.At(0, 1), Color::Red());

    Image n = Image::ValueNoise(64, 32, 7, 4, 3, Color::Black(), Color::White());
    Image same = Image::ValueNoise(64, 32, 7, 4, 3, Color::Black(), Color::White());
    Image other = Image::ValueNoise(64, 32, 8, 4, 3, Color::Black(), Color::White());
    int lo = 255, hi = 0, diff = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            lo = std::min<int>(lo, n.At(x, y).r);
            hi = std::max<int>(hi, n.At(x, y).r);
            EXPECT_EQ(n.At(x, y), same.At(x, y));
            diff += n.At(x, y) != other.At(x, y);
        }
    EXPECT_GT(hi - lo, 60);  // it varies
    EXPECT_GT(diff, 100);    // the seed matters
    // Tiles: the left column continues the right one smoothly.
    for (int y = 0; y < 32; ++y) EXPECT_LT(std::abs(int(n.At(0, y).r) - int(n.At(63, y).r)), 40);
    EXPECT_TRUE(Image(0, 5).Empty());
}

TEST_F(HeadlessTest, TextureCacheLoadsSharesAndRefusesBadNames) {
    auto dir = std::filesystem::temp_directory_path() / "crest_render_textures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Image::VerticalGradient(8, 8, Color::Red(), Color::Blue()).SavePng(dir / "sky.png"));
    TextureCache cache(device, dir);
    auto a = cache.Get("sky.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Width(), 8);
    EXPECT_EQ(cache.Get("sky.png"), a);  // loaded once
    EXPECT_EQ(cache.Get("missing.png"), nullptr);
    EXPECT_EQ(cache.Get("missing.png"), nullptr);
    EXPECT_EQ(cache.Get("../outside.png"), nullptr);
    EXPECT_EQ(cache.Get("/etc/passwd"), nullptr);
    auto noise = cache.AddImage("ground_noise", Image::ValueNoise(16, 16, 1, 2, 2, Color::Black(), Color::White()));
    ASSERT_TRUE(noise);
    EXPECT_EQ(cache.Find("ground_noise"), noise);
    cache.Remove("ground_noise");
    EXPECT_EQ(cache.Find("ground_noise"), nullptr);
    // A corrupt file is an error, not a crash.
    {
        std::FILE* f = std::fopen((dir / "broken.png").c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_EQ(cache.Get("broken.png"), nullptr);
}

TEST(Graphics, OneFrameThroughTheBundle) {
    Graphics g;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    cfg.width = 640;
    cfg.height = 360;
    std::string error;
    ASSERT_TRUE(g.Open(cfg, std::filesystem::temp_directory_path(), &error)) << error;
    EXPECT_TRUE(g.Text().Ok());
    CameraView cam;
    g.BeginFrame(Color::Black());
    EXPECT_NEAR(g.Canvas().Scale(), 0.5f, 1e-5f);
    g.World().Add(Mesh::Quad({1, 1}, Color::Red()), Mat4::Translate({0, 0, 5}), Material());
    g.DrawWorld(cam);  // the camera's 1280x720 viewport is fitted to the output
    g.Ui().DrawText("Crestline", {0, 0, 1280, 100}, TextStyle{});
    auto path = std::filesystem::temp_directory_path() / "crest_render_bundle.png";
    ASSERT_TRUE(g.Device().Screenshot(path, &error)) << error;
    g.EndFrame();
    Image img;
    ASSERT_TRUE(img.Load(path));
    EXPECT_TRUE(Near(img.At(320, 180), Color::Red()));
    g.Close();
    EXPECT_FALSE(g.IsOpen());
}

// SDL's software renderer in a window: the world and plain fills are drawn by
// the game's rasteriser straight into the window's picture, in call order with
// what SDL itself draws; at half resolution they go through SDL instead. Either
// way the frame must show the same thing.
TEST(SoftwareWindow, DirectDrawingKeepsTheOrderOfTheFrame) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // SDL queues its drawing (as it does when it picks the driver itself).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    struct Reset {
        ~Reset() {
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        }
    } reset;
    for (bool half : {false, true}) {
        SCOPED_TRACE(half ? "half resolution" : "full resolution");
        RenderDevice d;
        RenderDeviceConfig cfg;
        cfg.width = 320;
        cfg.height = 180;
        cfg.vsync = false;
        std::string error;
        if (!d.Open(cfg, &error)) GTEST_SKIP() << "no window here: " << error;
        ASSERT_FALSE(d.IsAccelerated());
        EXPECT_TRUE(d.KeepsPixels());
        d.SetHalfResolution(half);

        const Color clear{20, 40, 60, 255}, green{40, 200, 90, 255}, red{250, 20, 20, 255};
        CameraView cam;
        cam.SetViewport(320.0f, 180.0f);
        DrawList list;
        list.Add(Mesh::Quad({20, 20}, green), Mat4::Translate({0, 0, 5}), Material());
        const auto path = std::filesystem::temp_directory_path() / "crest_render_software_window.png";
        std::filesystem::remove(path);
        // Two frames: a stale picture from the first must not show through the second.
        for (int frame = 0; frame < 2; ++frame) {
            d.BeginFrame(frame == 0 ? Color::White() : clear);
            EXPECT_EQ(d.DirectTarget() != nullptr, !half);
            if (frame == 1) {
                list.Draw(d, cam);
                // A plain fill after the world lies on top of it.
                const SDL_Vertex tri[6] = {{{100, 60}, {red.r, red.g, red.b, 255}, {}},
                                           {{220, 60}, {red.r, red.g, red.b, 255}, {}},
                                           {{220, 120}, {red.r, red.g, red.b, 255}, {}},
                                           {{100, 60}, {red.r, red.g, red.b, 255}, {}},
                                           {{220, 120}, {red.r, red.g, red.b, 255}, {}},
                                           {{100, 120}, {red.r, red.g, red.b, 255}, {}}};
                d.Batch(nullptr, 0, tri, 6);
                d.RequestScreenshot(path);
            }
            d.EndFrame();
        }
        ASSERT_TRUE(d.LastScreenshotOk());
        Image img;
        ASSERT_TRUE(img.Load(path));
        EXPECT_TRUE(Near(img.At(160, 90), red, 8));
        EXPECT_TRUE(Near(img.At(60, 90), green, 8));
        EXPECT_TRUE(Near(img.At(160, 30), green, 8));
    }
}
