#include <gtest/gtest.h>

#include <SDL_render.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "platform/render/CanvasScaler.h"
#include "platform/render/Texture.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiSkin.h"

using namespace eng;

TEST(CanvasScaler, MatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},
        {{640, 360}, 0.5f, {1280, 720}},
        // 4:3 and a tall phone: the geometric mean of the two ratios.
        {{1024, 768}, std::sqrt((1024.0f / 1280.0f) * (768.0f / 720.0f)), {0, 0}},
        {{720, 1280}, std::sqrt((720.0f / 1280.0f) * (1280.0f / 720.0f)), {720, 1280}},
    };
    for (const Case& c : cases) {
        CanvasScaler s;
        s.SetOutputSize(c.output);
        EXPECT_NEAR(s.Scale(), c.scale, 1e-4f) << c.output.x << "x" << c.output.y;
        if (c.canvas.x > 0) {
            EXPECT_NEAR(s.CanvasSize().x, c.canvas.x, 1e-2f);
            EXPECT_NEAR(s.CanvasSize().y, c.canvas.y, 1e-2f);
        }
        Vec2 p{123, 456};
        Vec2 back = s.ToCanvas(s.ToPixels(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    CanvasScaler widthOnly({1280, 720}, 0.0f);
    widthOnly.SetOutputSize({2560, 720});
    EXPECT_FLOAT_EQ(widthOnly.Scale(), 2.0f);
    CanvasScaler degenerate;
    degenerate.SetOutputSize({0, 0});
    EXPECT_GT(degenerate.Scale(), 0.0f);
}

class UiTest : public HeadlessTest {
protected:
    void SetUp() override {
        width = 256;
        height = 144;  // a fifth of the reference: scale 0.2
        HeadlessTest::SetUp();
        text = std::make_unique<TextRenderer>(device);
        ui = std::make_unique<UiRenderer>(device, *text);
        device.BeginFrame(bg);
        ui->BeginFrame();
    }
    // Pixel at a reference-canvas point.
    Color At(const Image& img, float cx, float cy) { return img.At(int(cx * 0.2f), int(cy * 0.2f)); }

    const Color bg{0, 0, 0, 255};
    const Color fg{250, 250, 250, 255};
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<UiRenderer> ui;
};

TEST_F(UiTest, RectanglesUseReferenceCoordinates) {
    EXPECT_NEAR(ui->Scaler().Scale(), 0.2f, 1e-5f);
    ui->FillRect({640, 0, 640, 360}, fg);  // top-right quarter of the canvas
    ui->FillRoundedRect({0, 360, 640, 360}, 100, Color{0, 250, 0, 255});
    Image img = Capture("ui_rects");
    EXPECT_TRUE(Near(At(img, 960, 180), fg));
    EXPECT_TRUE(Near(At(img, 320, 180), bg));
    EXPECT_TRUE(Near(At(img, 320, 540), Color{0, 250, 0, 255}));
    EXPECT_TRUE(Near(At(img, 4, 716), bg));  // the rounded corner is cut
}

TEST_F(UiTest, HorizontalAndVerticalFill) {
    ui->DrawImageFilled(nullptr, {0, 0, 1000, 300}, fg, FillMethod::Horizontal, FillOrigin::Left, 0.3f);
    ui->DrawImageFilled(nullptr, {0, 400, 1000, 300}, fg, FillMethod::Vertical, FillOrigin::Bottom, 0.5f);
    Image img = Capture("ui_fill");
    EXPECT_TRUE(Near(At(img, 250, 150), fg));
    EXPECT_TRUE(Near(At(img, 400, 150), bg));
    EXPECT_TRUE(Near(At(img, 500, 650), fg));
    EXPECT_TRUE(Near(At(img, 500, 450), bg));
}

TEST_F(UiTest, RadialFillSweepsFromTheTopClockwise) {
    // A quarter from the top, clockwise: the top-right quadrant only.
    ui->DrawImageFilled(nullptr, {340, 60, 600, 600}, fg, FillMethod::Radial360, FillOrigin::Top, 0.25f, true);
    Image img = Capture("ui_radial");
    EXPECT_TRUE(Near(At(img, 840, 160), fg));  // top-right
    EXPECT_TRUE(Near(At(img, 440, 160), bg));  // top-left
    EXPECT_TRUE(Near(At(img, 840, 560), bg));  // bottom-right
    EXPECT_TRUE(Near(At(img, 440, 560), bg));  // bottom-left

    device.BeginFrame(bg);
    // Three quarters counter-clockwise from the top leaves the top-right quadrant empty.
    ui->DrawImageFilled(nullptr, {340, 60, 600, 600}, fg, FillMethod::Radial360, FillOrigin::Top, 0.75f, false);
    img = Capture("ui_radial_ccw");
    EXPECT_TRUE(Near(At(img, 840, 160), bg));
    EXPECT_TRUE(Near(At(img, 440, 160), fg));
    EXPECT_TRUE(Near(At(img, 840, 560), fg));
    EXPECT_TRUE(Near(At(img, 440, 560), fg));
}

TEST_F(UiTest, ImagesAreTintedAndSlicedAndClipped) {
    Image white(16, 16, Color::White());
    auto tex = Texture::FromImage(device, white);
    ASSERT_TRUE(tex);
    ui->DrawImage(tex.get(), {0, 0, 400, 300}, Color{0, 0, 250, 255});
    ui->DrawImageSliced(tex.get(), {500, 0, 400, 300}, Color{250, 0, 0, 255}, {4, 4, 4, 4}, 10);
    ui->PushClip({0, 400, 200, 300});
    ui->FillRect({0, 400, 1280, 300}, fg);  // only the clipped part shows
    ui->PopClip();
    Image img = Capture("ui_images");
    EXPECT_TRUE(Near(At(img, 200, 150), Color{0, 0, 250, 255}));
    EXPECT_TRUE(Near(At(img, 700, 150), Color{250, 0, 0, 255}));
    EXPECT_TRUE(Near(At(img, 100, 550), fg));
    EXPECT_TRUE(Near(At(img, 600, 550), bg));
    // The tint is not left on the texture.
    device.BeginFrame(bg);
    ui->DrawImage(tex.get(), {0, 0, 400, 300});
    EXPECT_TRUE(Near(At(Capture("ui_untinted"), 200, 150), Color::White()));
}

TEST_F(UiTest, TextScalesWithTheCanvas) {
    Vec2 m = ui->MeasureText("Crestline", 40);
    // In canvas units the size does not depend on the output.
    EXPECT_GT(m.x, 100.0f);
    EXPECT_LT(m.x, 300.0f);
}

// A picture as wide as the screen (a map backdrop), plain and as a 9-slice,
// comes out whole: no piece of it may go missing on the way to the renderer.
class WidePictureTest : public HeadlessTest {
protected:
    void SetUp() override {
        width = 1280;
        height = 720;
        HeadlessTest::SetUp();
    }
};

TEST_F(WidePictureTest, IsDrawnWholeAndInOrderWithPlainFills) {
    TextRenderer text(device);
    UiRenderer ui(device, text);
    ui.SetScaler(CanvasScaler{});
    const Color paint{40, 160, 90, 255};
    auto tex = Texture::FromImage(device, Image(1280, 460, paint));
    ASSERT_NE(tex, nullptr);
    struct Case {
        const char* what;
        bool sliced;
    };
    for (const Case c : {Case{"plain", false}, Case{"sliced", true}}) {
        device.BeginFrame(Color::Black());
        ui.BeginFrame();
        ui.FillRect({0, 0, 1280, 720}, Color{10, 10, 60, 255});
        if (c.sliced)
            ui.DrawImageSliced(tex.get(), {0, 88, 1280, 460}, Color::White(), {40, 40, 40, 40});
        else
            ui.DrawImage(tex.get(), {0, 88, 1280, 460});
        ui.FillRect({600, 300, 80, 80}, Color{250, 20, 20, 255});  // drawn after: on top
        Image img = Capture(std::string("wide_") + c.what);
        int wrong = 0;
        for (int y = 90; y < 546; y += 3)
            for (int x = 2; x < 1278; x += 3) {
                bool square = x >= 600 && x < 680 && y >= 300 && y < 380;
                Color want = square ? Color{250, 20, 20, 255} : paint;
                Color got = img.At(x, y);
                wrong += std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || std::abs(got.b - want.b) > 2;
            }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(img.At(640, 40).b, 60) << c.what << ": the fill above the picture";
    }
}

// Drawn at half scale (the half-resolution picture), the pieces of a sliced
// panel meet without a gap on the software renderer too.
TEST_F(UiTest, SlicedPiecesMeetWhenDrawnAtHalfScale) {
    Image white(16, 16, Color::White());
    auto tex = Texture::FromImage(device, white);
    ASSERT_TRUE(tex);
    for (float x : {505.0f, 515.0f, 523.0f}) {
        SCOPED_TRACE(x);
        device.BeginFrame(bg);
        ui->BeginFrame();
        SDL_RenderSetScale(device.Renderer(), 0.5f, 0.5f);
        ui->DrawImageSliced(tex.get(), {x, 105, 415, 305}, fg, {4, 4, 4, 4}, 7);
        ui->Flush();
        SDL_RenderSetScale(device.Renderer(), 1.0f, 1.0f);
        Image img = Capture("ui_half_sliced");
        // Output pixels are a fifth of the canvas, and drawn at half of that.
        const int y = int((105.0f + 150.0f) * 0.1f), x0 = int(x * 0.1f) + 1, x1 = int((x + 415.0f) * 0.1f) - 1;
        const int row = int((x + 200.0f) * 0.1f), y0 = int(105.0f * 0.1f) + 1, y1 = int(410.0f * 0.1f) - 1;
        for (int px = x0; px < x1; ++px) EXPECT_TRUE(Near(img.At(px, y), fg)) << "column " << px;
        for (int py = y0; py < y1; ++py) EXPECT_TRUE(Near(img.At(row, py), fg)) << "row " << py;
    }
}

// Rounded shapes at one pixel per canvas unit: circles of odd and even sizes
// (where a rounded-up radius would pass half the side), pills and small corners
// keep their middle and edges, cut their corners and cast a shadow that lies lower.
TEST(UiSkinShapes, MiddleCornersAndShadow) {
    struct Case {
        float size, height, radius;
    };
    const Case cases[] = {{81, 81, 60}, {82, 82, 41}, {83, 83, 41.6f}, {200, 60, 30}, {120, 80, 6}};
    RenderDevice device;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    cfg.width = 1280;
    cfg.height = 720;
    ASSERT_TRUE(device.Open(cfg));
    TextRenderer text(device);
    UiRenderer ui(device, text);
    UiSkin skin(device);
    const Color bg{200, 200, 200, 255}, blue{40, 80, 220, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.size)) + "x" + std::to_string(int(c.height)));
        device.BeginFrame(bg);
        ui.BeginFrame();
        const Rect r{300, 300, c.size, c.height};
        skin.DrawShadow(ui, r, c.radius, 8.0f, 1.0f);
        skin.DrawRounded(ui, r, c.radius, blue);
        ui.Flush();
        std::string error;
        const auto path = std::filesystem::temp_directory_path() / "crest_render_skin.png";
        ASSERT_TRUE(device.Screenshot(path, &error)) << error;
        Image img;
        ASSERT_TRUE(img.Load(path));
        const int cx = int(r.x + r.w / 2), cy = int(r.y + r.h / 2);
        EXPECT_TRUE(Near(img.At(cx, cy), blue));
        EXPECT_TRUE(Near(img.At(cx, int(r.y) + 1), blue));                 // top edge, inside
        EXPECT_TRUE(Near(img.At(int(r.x) + 1, cy), blue));                 // left edge, inside
        EXPECT_FALSE(Near(img.At(int(r.x), int(r.y)), blue, 40));  // the corner is cut
        // The shadow lies lower than the shape: darker below than above, and gone further out.
        const Color above = img.At(cx, int(r.y) - 3), below = img.At(cx, int(r.y + r.h) + 3);
        EXPECT_LT(below.r + 20, above.r);
        EXPECT_LT(below.r + 20, bg.r);
        EXPECT_TRUE(Near(img.At(cx, int(r.y + r.h) + 20), bg));
        EXPECT_TRUE(Near(img.At(cx, int(r.y) - 20), bg));
        device.EndFrame();
    }
}
