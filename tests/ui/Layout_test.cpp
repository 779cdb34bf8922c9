#include <cmath>

#include "tests/ui/UiFixture.h"

namespace {

using eng::Rect;
using eng::Vec2;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

TEST_F(UiTest, AnchorsAndPivotsAtTwoWindowSizes) {
    struct Shape {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        // Expected rectangle (canvas units, y down) for a canvas of W x H.
        Rect (*want)(float W, float H);
    } shapes[] = {
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {200, 100}, {-20, 20},
         [](float W, float H) { return Rect{W - 220, H - 120, 200, 100}; }},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {50, 60}, {10, -10}, [](float, float) { return Rect{10, 10, 50, 60}; }},
        {"centre, raised", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {300, 80}, {0, 100},
         [](float W, float H) { return Rect{W / 2 - 150, H / 2 - 140, 300, 80}; }},
        {"stretched with margin", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {0, 0},
         [](float W, float H) { return Rect{20, 20, W - 40, H - 40}; }},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 80}, {0, 0}, [](float W, float) { return Rect{0, 0, W, 80}; }},
    };
    struct Window {
        Vec2 pixels;
        float scale;  // output pixels per canvas unit: the tighter side of the 1280x720 reference
    } windows[] = {{{1280, 720}, 1.0f},
                   {{800, 480}, 800.0f / 1280.0f},
                   {{1024, 768}, 1024.0f / 1280.0f},
                   {{2560, 1080}, 1080.0f / 720.0f},
                   {{720, 900}, 720.0f / 1280.0f}};

    eng::GameObject& canvas = MakeCanvas();
    for (const Shape& s : shapes) {
        eng::GameObject& o = world.CreateObject(s.name, &canvas.transform());
        auto& r = o.AddComponent<eng::UIRect>();
        r.anchorMin = s.anchorMin;
        r.anchorMax = s.anchorMax;
        r.pivot = s.pivot;
        r.sizeDelta = s.sizeDelta;
        r.SetAnchoredPosition(s.position);
    }
    for (const Window& w : windows) {
        Resize(w.pixels);
        auto* c = canvas.GetComponent<eng::Canvas>();
        EXPECT_NEAR(c->scale(), w.scale, 1e-4f);
        const float W = w.pixels.x / w.scale, H = w.pixels.y / w.scale;
        EXPECT_NEAR(c->size().x, W, 0.01f);
        // The whole reference canvas fits, whatever the window's shape.
        EXPECT_GE(c->size().x, 1280.0f - 0.01f);
        EXPECT_GE(c->size().y, 720.0f - 0.01f);
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(int(w.pixels.x)));
            ExpectRect(canvas.FindChild(s.name)->GetComponent<eng::UIRect>()->screenRect(), s.want(W, H));
        }
    }
}

TEST_F(UiTest, NestedElementsFollowTheirParentsScaleAboutThePivot) {
    eng::GameObject& canvas = MakeCanvas();
    eng::GameObject& panel = MakeRect("Panel", canvas, {.5f, .5f}, {400, 300});
    panel.transform().localScale = {0.5f, 0.5f, 1.0f};
    eng::GameObject& corner = MakeRect("Corner", panel, {1, 1}, {100, 50}, {}, {1, 1});
    ui.Layout();
    ExpectRect(panel.GetComponent<eng::UIRect>()->screenRect(), {540, 285, 200, 150});
    ExpectRect(corner.GetComponent<eng::UIRect>()->screenRect(), {690, 285, 50, 25});
    EXPECT_EQ(corner.GetComponent<eng::UIRect>()->size(), Vec2(100, 50));
}

} // namespace
