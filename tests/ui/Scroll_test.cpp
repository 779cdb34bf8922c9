#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Vec2;

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::GameObject& canvas = MakeCanvas();
        // A 1000 x 400 viewport at the canvas centre with 3000-wide content
        // starting at its left edge, and a level button on the content.
        eng::GameObject& view = MakeImage("Map", canvas, {.5f, .5f}, {1000, 400});
        view.AddComponent<eng::RectMask>();
        eng::GameObject& content = MakeRect("Content", view, {0, .5f}, {3000, 400}, {}, {0, .5f});
        level = &MakeButton("Level", content, {0, .5f}, {100, 100}, {200, 0});
        scroll = &view.AddComponent<eng::ScrollRect>();
        scroll->content = content.GetComponent<eng::UIRect>();
        scroll->vertical = false;
        this->content = scroll->content;
        ui.Layout();
    }
    float ContentX() const { return content->anchoredPosition().x; }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
    }
    eng::ScrollRect* scroll = nullptr;
    eng::UIRect* content = nullptr;
    eng::Button* level = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndStopsAtItsEnds) {
    scroll->inertia = false;
    Counter clicks;
    clicks.Hook(level->onClick);
    Vec2 start = Centre(level->gameObject());
    Drag(start, start - Vec2{500, 40}, 5);  // vertical movement is ignored
    EXPECT_NEAR(ContentX(), -500.0f, 0.01f);
    Up(start - Vec2{500, 40});
    EXPECT_EQ(clicks.n, 0);  // a drag that began on a button is not a click

    Drag({700, 360}, {-5000, 360}, 4);
    Up({-5000, 360});
    EXPECT_NEAR(ContentX(), -2000.0f, 0.01f);  // right edge on the viewport's right edge
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);

    Drag({200, 360}, {9000, 360}, 2);
    Up({9000, 360});
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentX(), -500.0f, 0.01f);
    // The button scrolled out of the viewport is clipped away from the pointer.
    Tap(Centre(level->gameObject()));
    EXPECT_EQ(clicks.n, 0);
    scroll->SetHorizontalNormalizedPosition(0.0f);
    // A short tap on the level button is still a click.
    Tap(Centre(level->gameObject()));
    EXPECT_EQ(clicks.n, 1);
}

TEST_F(ScrollTest, DisabledScrollViewIgnoresDragsButCodeMayMoveIt) {
    scroll->SetEnabled(false);
    Drag({700, 360}, {200, 360}, 3);
    Up({200, 360});
    EXPECT_EQ(ContentX(), 0.0f);
    content->SetAnchoredPosition({-300, 0});
    Frame();
    EXPECT_EQ(ContentX(), -300.0f);
    scroll->SetEnabled(true);
    content->SetAnchoredPosition({400, 0});  // out of bounds: pulled back once enabled
    Frame();
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
}

TEST_F(ScrollTest, InertiaGlidesAfterReleaseAndStaysInBounds) {
    Drag({900, 360}, {500, 360}, 4);  // 100 units a frame to the left
    float released = ContentX();
    Up({500, 360});
    for (int i = 0; i < 10; ++i) Frame();
    float glided = ContentX();
    EXPECT_LT(glided, released - 50.0f);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_GE(ContentX(), -2000.0f - 0.01f);

    // A fling against the left end stops there.
    Drag({300, 360}, {1100, 360}, 4);
    Up({1100, 360});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
}

} // namespace

namespace {
// A scroll view that is shown later, with its content moved past an end by a
// script meanwhile, is brought back in bounds without anything drawing the
// frame (headless runs) and with no pointer down.
TEST_F(ScrollTest, AViewShownLaterKeepsItsContentInBoundsUndrawn) {
    scroll->gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) Frame();
    content->SetAnchoredPosition({400.0f, 0.0f});  // past the left end
    scroll->gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
}
} // namespace
