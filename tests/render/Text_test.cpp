#include <gtest/gtest.h>

#include <cstdio>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiRenderer.h"

using namespace eng;

class TextTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        text = std::make_unique<TextRenderer>(device);
        ASSERT_TRUE(text->Ok()) << "DejaVu fonts missing (fonts-dejavu-core)";
    }
    std::unique_ptr<TextRenderer> text;
};

TEST_F(TextTest, LatinAndCyrillicHaveASize) {
    for (const char* s : {"Crestline", "Привет", "Ёжик 123"}) {
        Vec2 m = text->Measure(s, 24);
        EXPECT_GT(m.x, 20.0f) << s;
        EXPECT_GT(m.y, 10.0f) << s;
    }
    EXPECT_GT(text->Measure("Crestline", 48).x, text->Measure("Crestline", 24).x * 1.8f);
    EXPECT_GE(text->Measure("Crestline", 24, true).x, text->Measure("Crestline", 24).x);
    EXPECT_EQ(text->Measure("", 24), Vec2());
    // Two lines are taller than one.
    EXPECT_GT(text->Measure("one\ntwo", 24).y, text->Measure("one", 24).y * 1.5f);
    // Wrapping at a narrow width makes it taller and no wider than the width.
    Vec2 wrapped = text->Measure("a long line of words to wrap", 24, false, 120);
    EXPECT_LE(wrapped.x, 120.0f);
    EXPECT_GT(wrapped.y, text->Measure("a", 24).y * 1.5f);
}

TEST_F(TextTest, UnchangedLabelsAreNotRasterisedAgain) {
    TextStyle style;
    style.size = 20;
    Rect r{0, 0, 200, 40};
    text->Draw("Привет", r, style);
    auto after = text->RasterCount();
    EXPECT_EQ(after, 1u);
    for (int i = 0; i < 10; ++i) {
        style.color = Color(std::uint8_t(i * 20), 100, 100);  // colour is a tint, not a new picture
        text->Draw("Привет", r, style);
    }
    EXPECT_EQ(text->RasterCount(), after);
    text->Draw("Привет!", r, style);
    EXPECT_EQ(text->RasterCount(), after + 1);
    style.effect = TextEffect::Outline;
    text->Draw("Привет", r, style);
    EXPECT_EQ(text->RasterCount(), after + 3);  // fill and outline at a new key
}

TEST_F(TextTest, CacheEvictsOldEntries) {
    TextRenderer small(device, TextRenderer::DefaultRegular, TextRenderer::DefaultBold, 16);
    TextStyle style;
    for (int i = 0; i < 100; ++i) small.Draw("label " + std::to_string(i), {0, 0, 100, 30}, style);
    EXPECT_LE(small.CachedCount(), 16u);
    EXPECT_GT(small.CachedCount(), 0u);
}

TEST_F(TextTest, DrawnTextAppearsAlignedInItsRectangle) {
    const Color bg{0, 0, 0, 255};
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.color = Color{255, 255, 0, 255};
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Bottom;
    device.BeginFrame(bg);
    text->Draw("WWW", {0, 0, float(width), float(height)}, style);
    Image img = Capture("text");
    int litLeft = 0, litRight = 0, litTop = 0, litBottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (img.At(x, y).r < 128) continue;
            (x < width / 2 ? litLeft : litRight)++;
            (y < height / 2 ? litTop : litBottom)++;
        }
    EXPECT_GT(litRight, 100);
    EXPECT_EQ(litLeft, 0);
    EXPECT_GT(litBottom, 100);
    EXPECT_EQ(litTop, 0);
}

TEST_F(TextTest, ShrinkToFitStaysInsideTheRectangle) {
    TextStyle style;
    style.size = 60;
    style.shrinkToFit = true;
    style.minSize = 8;
    device.BeginFrame(Color::Black());
    text->Draw("A rather long label", {10, 10, 100, 30}, style);
    Image img = Capture("shrink");
    int lit = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (img.At(x, y).r < 100) continue;
            ++lit;
            outside += x < 9 || x > 111 || y < 9 || y > 41;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

TEST(TextFonts, MissingFontIsReportedNotFatal) {
    RenderDevice d;
    RenderDeviceConfig cfg;
    cfg.headless = true;
    cfg.width = 64;
    cfg.height = 64;
    ASSERT_TRUE(d.Open(cfg));
    TextRenderer t(d, "/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_FALSE(t.Ok());
    EXPECT_EQ(t.Measure("Crestline", 20), Vec2());
    d.BeginFrame(Color::Black());
    t.Draw("Crestline", {0, 0, 64, 64}, TextStyle{});
}

TEST_F(TextTest, SteadyUiFramesDoNotAllocate) {
    UiRenderer ui(device, *text);
    TextStyle style;
    style.effect = TextEffect::Outline;
    auto frame = [&] {
        device.BeginFrame(Color::Black());
        ui.BeginFrame();
        ui.FillRoundedRect({10, 10, 300, 60}, 12, Color{0, 0, 0, 128});
        ui.DrawImageFilled(nullptr, {10, 100, 200, 200}, Color::White(), FillMethod::Radial360, FillOrigin::Top, 0.6f);
        ui.DrawText("00:12:345", {10, 10, 300, 60}, style);
        ui.DrawText("Привет", {10, 80, 300, 60}, TextStyle{});
        (void)ui.MeasureText("Crestline", 24);
        device.EndFrame();
    };
    frame();
    frame();
    alloc_counter::Start();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(alloc_counter::Stop(), 0);
}

// A race clock changes every frame: its texts share the atlas pages, so no
// texture is made per change, and a full atlas starts again without losing
// what is drawn after.
TEST_F(TextTest, ChangingTextMakesNoTexturesAndSurvivesAFullAtlas) {
    TextStyle style;
    style.size = 48;
    style.bold = true;
    style.effect = TextEffect::Outline;
    const auto before = device.TexturesMade();
    char buf[32];
    for (int i = 0; i < 600; ++i) {
        std::snprintf(buf, sizeof buf, "00:%02d:%03d", i / 60, (i * 17) % 1000);
        text->Draw(buf, {0, 0, float(width), float(height)}, style);
    }
    EXPECT_LE(device.TexturesMade() - before, 4u) << "atlas pages only";
    EXPECT_LE(text->AtlasPages(), 4u);
    device.BeginFrame(Color::Black());
    text->Draw("88:88:888", {0, 0, float(width), float(height)}, style);
    Image img = Capture("atlas_after_wipe");
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) lit += img.At(x, y).r > 200;
    EXPECT_GT(lit, 200);
}

// New labels drawn one after another in a frame upload into a page the frame
// already draws from, which stalls the driver; preparing the frame's labels
// first (with the same arguments, outline and shrinking included) leaves Draw
// nothing to rasterise or upload. Steady labels need no preparing.
TEST_F(TextTest, PreparedLabelsDrawWithoutLateUploads) {
    struct Label {
        const char* text;
        float size;
        TextEffect effect;
        bool shrink;
    };
    const Label labels[] = {{"Garage", 30, TextEffect::None, false},
                            {"Upgrades", 24, TextEffect::Outline, false},
                            {"A long caption that must shrink to fit", 40, TextEffect::Shadow, true},
                            {"Ёжик", 18, TextEffect::Outline, true}};
    auto styleOf = [](const Label& l) {
        TextStyle s;
        s.size = l.size;
        s.effect = l.effect;
        s.shrinkToFit = l.shrink;
        s.minSize = 8;
        return s;
    };
    const Rect r{0, 0, 160, 40};
    EXPECT_TRUE(text->WantsPrepare()) << "nothing cached yet";

    // Unprepared: each new label after the first lands in a page the frame drew
    // from. One a frame (a clock) is not worth preparing for; several are.
    device.BeginFrame(Color::Black());
    text->Draw("first", r, TextStyle{});
    text->Draw("second", r, TextStyle{});
    device.EndFrame();
    EXPECT_EQ(text->LateUploads(), 1u);
    EXPECT_FALSE(text->WantsPrepare());
    device.BeginFrame(Color::Black());
    for (const char* s : {"a", "b", "c", "d"}) text->Draw(s, r, TextStyle{});
    device.EndFrame();
    EXPECT_GE(text->LateUploads(), 4u);
    EXPECT_TRUE(text->WantsPrepare());

    const auto late = text->LateUploads();
    for (const Label& l : labels) text->Prepare(l.text, r, styleOf(l));
    const auto rasters = text->RasterCount();
    device.BeginFrame(Color::Black());
    for (const Label& l : labels) text->Draw(l.text, r, styleOf(l));
    device.EndFrame();
    EXPECT_EQ(text->RasterCount(), rasters) << "Draw found every prepared label";
    EXPECT_EQ(text->LateUploads(), late);

    // Two frames of the same labels: nothing new, nothing to prepare.
    for (int i = 0; i < 2; ++i) {
        device.BeginFrame(Color::Black());
        for (const Label& l : labels) text->Draw(l.text, r, styleOf(l));
        device.EndFrame();
    }
    EXPECT_FALSE(text->WantsPrepare());
}
