// Menus by keyboard and game controller: the focus moves between the controls
// a pointer could press, and never rests on a hidden, disabled or covered one.
#include <SDL_events.h>

#include "tests/ui/UiFixture.h"

namespace {

class KeyFocus : public UiTest {
protected:
    void Key(SDL_Scancode k) {
        input.InjectKey(k, true);
        Frame();
        input.InjectKey(k, false);
        Frame();
    }
    void Pad(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(b);
        input.HandleEvent(e);
        Frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        input.HandleEvent(e);
        Frame();
    }
    std::string Focus() const { return ui.keyFocus() ? ui.keyFocus()->name : "-"; }
};

TEST_F(KeyFocus, ArrowsSkipHiddenDisabledAndHoldControls) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& a = MakeButton("A", canvas, {.5f, .5f}, {100, 50}, {-300, 0});
    eng::Button& hidden = MakeButton("Hidden", canvas, {.5f, .5f}, {100, 50}, {-100, 0});
    eng::Button& off = MakeButton("Off", canvas, {.5f, .5f}, {100, 50}, {100, 0});
    eng::Button& c = MakeButton("C", canvas, {.5f, .5f}, {100, 50}, {300, 0});
    eng::Button& hold = MakeButton("Hold", canvas, {.5f, .5f}, {100, 50}, {0, 0}); // a pedal
    Counter an, cn, offn, hidn, holdn;
    an.Hook(a.onClick);
    cn.Hook(c.onClick);
    offn.Hook(off.onClick);
    hidn.Hook(hidden.onClick);
    holdn.Hook(hold.onDown);
    hidden.gameObject().SetActive(false);
    off.interactable = false;

    EXPECT_EQ(Focus(), "-") << "no focus until a navigation key";
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "A") << "nearest the middle, the hold control passed over";
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "C") << "past the hidden and the disabled one";
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "C") << "nothing further right";
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(cn.n, 1);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focus(), "A");
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(an.n, 1) << "the controller's A presses too";

    // Enabled again, the control is a stop on the way; hidden while focused,
    // it loses the focus and Enter presses nothing.
    off.interactable = true;
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "Off");
    off.gameObject().SetActive(false);
    Key(SDL_SCANCODE_SPACE);
    EXPECT_EQ(offn.n, 0);
    EXPECT_EQ(hidn.n + holdn.n, 0);

    // Covered by a panel on top, a control is not reachable by the focus either.
    off.gameObject().SetActive(true);
    MakeImage("Curtain", canvas, {.5f, .5f}, {300, 100}, {200, 0});
    Key(SDL_SCANCODE_LEFT); // wherever the focus went, back to A
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Focus(), "A");
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "A") << "Off and C are under the curtain";
}

TEST_F(KeyFocus, WhileTheKeysDriveTheFocusStaysAway) {
    eng::GameObject& canvas = MakeCanvas();
    eng::Button& pause = MakeButton("Pause", canvas, {.5f, .5f}, {100, 50});
    Counter n;
    n.Hook(pause.onClick);
    // A race holds the navigation every frame it runs.
    for (int i = 0; i < 3; ++i) {
        ui.HoldKeyNavigation();
        input.InjectKey(SDL_SCANCODE_UP, true);
        Frame();
        ui.HoldKeyNavigation();
        input.InjectKey(SDL_SCANCODE_UP, false);
        Frame();
    }
    EXPECT_EQ(Focus(), "-");
    EXPECT_FALSE(ui.keyNavigation());
    // Paused (or another scene): a frame later the menus answer the keys again.
    Frame();
    EXPECT_TRUE(ui.keyNavigation());
    Key(SDL_SCANCODE_UP);
    EXPECT_EQ(Focus(), "Pause");
}

} // namespace
