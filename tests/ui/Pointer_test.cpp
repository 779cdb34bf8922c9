#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::Vec2;

TEST_F(UiTest, PointerGoesToTheTopMostRaycastTarget) {
    eng::GameObject& low = MakeCanvas("Low", 0);
    eng::GameObject& high = MakeCanvas("High", 5);
    // Created first but sorted above: the higher canvas wins.
    eng::GameObject& overlay = MakeImage("Overlay", high, {.5f, .5f}, {200, 200}, {300, 0});
    eng::GameObject& back = MakeImage("Back", low, {.5f, .5f}, {600, 400});
    eng::GameObject& front = MakeImage("Front", low, {.5f, .5f}, {200, 200});     // later sibling: on top
    eng::GameObject& glass = MakeImage("Glass", low, {.5f, .5f}, {100, 100});     // not a raycast target
    glass.GetComponent<eng::UIImage>()->raycastTarget = false;
    eng::GameObject& ghost = MakeImage("Ghost", low, {.5f, .5f}, {100, 100}, {-200, 0});
    ghost.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
    eng::GameObject& hidden = MakeImage("Hidden", low, {.5f, .5f}, {100, 100}, {200, 0});
    hidden.SetActive(false);
    eng::GameObject& underOverlay = MakeImage("UnderOverlay", low, {.5f, .5f}, {100, 100}, {300, 0});

    struct Case {
        Vec2 at;  // window pixels
        eng::GameObject* want;
    } cases[] = {
        {{640, 360}, &front},  {{440, 360}, &back},       {{820, 360}, &back},
        {{940, 360}, &overlay}, {{10, 10}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want ? c.want->name : "nothing");
        eng::GameObject* got = ui.Raycast(c.at);
        EXPECT_EQ(got, c.want) << (got ? got->name : "nothing");
    }
    (void)underOverlay;
}

TEST_F(UiTest, ClickNeedsReleaseOverTheButtonButUpAlwaysComes) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& b = MakeButton("Play", canvas, {.5f, .5f}, {200, 80});
    Counter click, down, up;
    click.Hook(b.onClick);
    down.Hook(b.onDown);
    up.Hook(b.onUp);
    Vec2 at = Centre(b.gameObject());

    Down(at);
    EXPECT_EQ(down.n, 1);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.state(), eng::SelectionState::Pressed);
    Up(at);
    EXPECT_EQ(click.n, 1);
    EXPECT_EQ(up.n, 1);

    Down(at);
    Move({5, 5});
    EXPECT_EQ(b.state(), eng::SelectionState::Normal);  // pressed but the finger left it
    Up({5, 5});
    EXPECT_EQ(click.n, 1);
    EXPECT_EQ(up.n, 2);

    // Pressing beside it and sliding on does not click either.
    Down({5, 5});
    Move(at);
    Up(at);
    EXPECT_EQ(click.n, 1);
    EXPECT_EQ(down.n, 2);
}

TEST_F(UiTest, HoldButtonWithTwoFingersPressesOnceAndReleasesWithTheLast) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& gas = MakeButton("Gas", canvas, {1, 0}, {200, 200}, {-150, 150});
    Counter down, up;
    down.Hook(gas.onDown);
    up.Hook(gas.onUp);
    Vec2 at = Centre(gas.gameObject());
    Down(at, 0);
    Down(at + Vec2{20, 0}, 1);
    EXPECT_EQ(down.n, 1);
    Up(at, 0);
    EXPECT_EQ(up.n, 0);
    Up(at + Vec2{20, 0}, 1);
    EXPECT_EQ(up.n, 1);

    // Hidden under a held finger: released once, and the finger's lift adds nothing.
    Down(at, 0);
    gas.gameObject().SetActive(false);
    EXPECT_EQ(up.n, 2);
    Up(at, 0);
    EXPECT_EQ(up.n, 2);
    EXPECT_EQ(down.n, 2);
}

TEST_F(UiTest, NonInteractableButtonTakesNoPressesButStillBlocks) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& under = MakeButton("Under", canvas, {.5f, .5f}, {400, 400});
    eng::Button& off = MakeButton("Off", canvas, {.5f, .5f}, {200, 200});
    off.interactable = false;
    Counter a, b;
    a.Hook(under.onClick);
    b.Hook(off.onClick);
    Tap(Centre(off.gameObject()));
    EXPECT_EQ(a.n + b.n, 0);
    EXPECT_EQ(off.state(), eng::SelectionState::Disabled);
}

TEST_F(UiTest, AutomationClickRefusesWithAReason) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& ok = MakeButton("Ok", canvas, {.5f, .5f}, {100, 50}, {-400, 0});
    eng::Button& off = MakeButton("Off", canvas, {.5f, .5f}, {100, 50}, {-250, 0});
    off.interactable = false;
    eng::Button& hidden = MakeButton("Hidden", canvas, {.5f, .5f}, {100, 50}, {-100, 0});
    hidden.gameObject().SetActive(false);
    eng::GameObject& panel = MakeRect("Panel", canvas, {.5f, .5f}, {300, 300}, {100, 0});
    panel.AddComponent<eng::CanvasGroup>().interactable = false;
    eng::Button& inLockedPanel = MakeButton("Locked", panel, {.5f, .5f}, {100, 50});
    eng::GameObject& label = MakeImage("Label", canvas, {.5f, .5f}, {100, 50}, {400, 0});
    eng::Button& outside = MakeButton("Outside", canvas, {.5f, .5f}, {100, 50}, {2000, 0});
    // A button under a panel a player sees, and one under a panel faded out.
    eng::Button& covered = MakeButton("Covered", canvas, {.5f, .5f}, {100, 50}, {0, 200});
    MakeImage("Curtain", canvas, {.5f, .5f}, {400, 100}, {0, 200});
    eng::Button& behindGhost = MakeButton("BehindGhost", canvas, {.5f, .5f}, {100, 50}, {0, -200});
    eng::GameObject& ghost = MakeImage("Ghost", canvas, {.5f, .5f}, {400, 100}, {0, -200});
    ghost.AddComponent<eng::CanvasGroup>().alpha = 0.0f;

    Counter clicks, downs, ups, coveredClicks, ghostClicks;
    clicks.Hook(ok.onClick);
    downs.Hook(ok.onDown);
    ups.Hook(ok.onUp);
    coveredClicks.Hook(covered.onClick);
    ghostClicks.Hook(behindGhost.onClick);
    std::string error;
    EXPECT_TRUE(ui.Click(ok.gameObject(), error)) << error;
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(downs.n, 1);
    EXPECT_EQ(ups.n, 1);
    EXPECT_TRUE(ui.Click(behindGhost.gameObject(), error)) << error;
    EXPECT_EQ(ghostClicks.n, 1);

    struct Case {
        eng::GameObject* object;
        const char* reason;
    } cases[] = {
        {&off.gameObject(), "not interactable"},
        {&hidden.gameObject(), "hidden"},
        {&inLockedPanel.gameObject(), "not interactable"},
        {&label, "no button"},
        {&outside.gameObject(), "off screen"},
        {&covered.gameObject(), "covered by 'Curtain'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->name);
        error.clear();
        EXPECT_FALSE(ui.Click(*c.object, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(ui.Press(*c.object, error));
    }
    EXPECT_EQ(coveredClicks.n, 0);
    // The forced form reaches under the curtain, but still not a disabled button.
    EXPECT_TRUE(ui.ClickForce(covered.gameObject(), error)) << error;
    EXPECT_EQ(coveredClicks.n, 1);
    EXPECT_FALSE(ui.ClickForce(off.gameObject(), error));
}

// A dialog's main button answers Enter and Space, and its cancel button
// Escape, when nothing covers it and no text field is being edited.
TEST_F(UiTest, KeysPressTheTopMostDialogButton) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& below = MakeButton("Below", canvas, {.5f, .5f}, {100, 50}, {-200, 0});
    below.submitKeys = true;
    eng::Button& ok = MakeButton("Ok", canvas, {.5f, .5f}, {100, 50}, {200, 0});
    ok.submitKeys = true;
    eng::Button& close = MakeButton("Close", canvas, {.5f, .5f}, {100, 50}, {0, 200});
    close.cancelKey = true;
    eng::Button& plain = MakeButton("Plain", canvas, {.5f, .5f}, {100, 50}, {0, -200});
    Counter belowN, okN, closeN, plainN;
    belowN.Hook(below.onClick);
    okN.Hook(ok.onClick);
    closeN.Hook(close.onClick);
    plainN.Hook(plain.onClick);
    auto key = [&](SDL_Scancode k) {
        input.InjectKey(k, true);
        Frame();
        input.InjectKey(k, false);
        Frame();
    };
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(okN.n, 1) << "the later sibling is on top";
    key(SDL_SCANCODE_SPACE);
    key(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(okN.n, 3);
    EXPECT_EQ(closeN.n, 0);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(closeN.n, 1);
    key(SDL_SCANCODE_A);
    EXPECT_EQ(okN.n + closeN.n + plainN.n, 4);

    // Covered or not interactable, the key goes to the next one down.
    eng::GameObject& curtain = MakeImage("Curtain", canvas, {.5f, .5f}, {300, 100}, {200, 0});
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(okN.n, 3);
    EXPECT_EQ(belowN.n, 1);
    curtain.SetActive(false);
    ok.interactable = false;
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(belowN.n, 2);
    EXPECT_EQ(plainN.n, 0);
}

TEST_F(UiTest, AutomationPressAndReleaseForHoldButtons) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& brake = MakeButton("Brake", canvas, {0, 0}, {200, 200}, {150, 150});
    Counter clicks, downs, ups;
    clicks.Hook(brake.onClick);
    downs.Hook(brake.onDown);
    ups.Hook(brake.onUp);
    std::string error;
    EXPECT_FALSE(ui.Release(brake.gameObject(), error));
    EXPECT_NE(error.find("not pressed"), std::string::npos);
    ASSERT_TRUE(ui.Press(brake.gameObject(), error)) << error;
    EXPECT_FALSE(ui.Press(brake.gameObject(), error));
    EXPECT_EQ(downs.n, 1);
    ASSERT_TRUE(ui.Release(brake.gameObject(), error)) << error;
    EXPECT_EQ(ups.n, 1);
    // Hidden while held counts as a release; there is nothing left to release.
    ASSERT_TRUE(ui.Press(brake.gameObject(), error)) << error;
    brake.gameObject().SetActive(false);
    EXPECT_EQ(ups.n, 2);
    EXPECT_FALSE(ui.Release(brake.gameObject(), error));
    EXPECT_EQ(ups.n, 2);
    EXPECT_EQ(clicks.n, 0);
}

} // namespace
