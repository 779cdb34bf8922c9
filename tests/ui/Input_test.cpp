#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include "platform/input/Input.h"

namespace {

using eng::Input;
using eng::PointerPhase;

SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(Input, KeyboardAxesRawAndSmoothed) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float raw;
    } cases[] = {
        {SDL_SCANCODE_UP, "Vertical", 1.0f},     {SDL_SCANCODE_W, "Vertical", 1.0f},
        {SDL_SCANCODE_DOWN, "Vertical", -1.0f},  {SDL_SCANCODE_S, "Vertical", -1.0f},
        {SDL_SCANCODE_RIGHT, "Horizontal", 1.0f}, {SDL_SCANCODE_D, "Horizontal", 1.0f},
        {SDL_SCANCODE_LEFT, "Horizontal", -1.0f}, {SDL_SCANCODE_A, "Horizontal", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Input in;
        in.HandleEvent(Key(c.key, true));
        in.Latch(0.1f);
        EXPECT_EQ(in.GetAxisRaw(c.axis), c.raw);
        EXPECT_NEAR(in.GetAxis(c.axis), 0.3f * c.raw, 1e-5f);  // sensitivity 3 per second
        in.Latch(0.5f);
        EXPECT_EQ(in.GetAxis(c.axis), c.raw);
        in.HandleEvent(Key(c.key, false));
        in.Latch(0.1f);
        EXPECT_EQ(in.GetAxisRaw(c.axis), 0.0f);
        EXPECT_NEAR(in.GetAxis(c.axis), 0.7f * c.raw, 1e-5f);  // gravity 3 per second
    }
}

// A bound key drives its direction in place of both defaults; unbinding
// gives the defaults back.
TEST(Input, BoundKeysReplaceTheDefaultsOfTheirDirection) {
    struct Case {
        Input::AxisKey dir;
        SDL_Scancode bound, defaultKey;
        const char* axis;
        float raw;
    } cases[] = {
        {Input::AxisKey::Up, SDL_SCANCODE_I, SDL_SCANCODE_UP, "Vertical", 1.0f},
        {Input::AxisKey::Down, SDL_SCANCODE_K, SDL_SCANCODE_S, "Vertical", -1.0f},
        {Input::AxisKey::Left, SDL_SCANCODE_J, SDL_SCANCODE_A, "Horizontal", -1.0f},
        {Input::AxisKey::Right, SDL_SCANCODE_L, SDL_SCANCODE_RIGHT, "Horizontal", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dir));
        Input in;
        in.BindAxisKey(c.dir, c.bound);
        in.HandleEvent(Key(c.defaultKey, true));
        in.Latch(0.1f);
        EXPECT_EQ(in.GetAxisRaw(c.axis), 0.0f) << "the default key no longer drives";
        in.HandleEvent(Key(c.bound, true));
        in.Latch(0.1f);
        EXPECT_EQ(in.GetAxisRaw(c.axis), c.raw);
        in.BindAxisKey(c.dir, SDL_SCANCODE_UNKNOWN);
        in.HandleEvent(Key(c.bound, false));
        in.Latch(0.1f);
        EXPECT_EQ(in.GetAxisRaw(c.axis), c.raw) << "unbound: the held default drives again";
        in.BindAxisKey(c.dir, SDL_Scancode(99999)); // garbage from a damaged store
        EXPECT_EQ(in.BoundAxisKey(c.dir), SDL_SCANCODE_UNKNOWN);
    }
}

TEST(Input, OppositeKeysCancelAndReversalSnapsToZero) {
    Input in;
    in.HandleEvent(Key(SDL_SCANCODE_W, true));
    in.Latch(1.0f);
    EXPECT_EQ(in.GetAxis("Vertical"), 1.0f);
    in.HandleEvent(Key(SDL_SCANCODE_S, true));
    in.Latch(0.1f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), 0.0f);
    in.HandleEvent(Key(SDL_SCANCODE_W, false));
    in.Latch(0.1f);
    EXPECT_NEAR(in.GetAxis("Vertical"), -0.3f, 1e-5f);  // snapped to 0 first, then down
    EXPECT_EQ(in.GetAxis("NoSuchAxis"), 0.0f);
}

TEST(Input, OverrideReplacesKeyboardUntilCleared) {
    Input in;
    in.HandleEvent(Key(SDL_SCANCODE_W, true));
    in.SetAxisOverride("Vertical", -0.5f);
    in.SetAxisOverride("Horizontal", 7.0f);  // clamped
    in.Latch(1.0f);
    EXPECT_EQ(in.GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(in.GetAxisRaw("Vertical"), -0.5f);
    EXPECT_EQ(in.GetAxis("Horizontal"), 1.0f);
    in.ClearAxisOverride("Vertical");
    EXPECT_EQ(in.GetAxis("Vertical"), 1.0f);
}

TEST(Input, KeyEdgesLastOneFrameEvenForATap) {
    Input in;
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true, /*repeat*/ true));
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    in.Latch(0.016f);
    EXPECT_TRUE(in.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(in.GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(in.GetKey(SDL_SCANCODE_SPACE));
    in.Latch(0.016f);
    EXPECT_FALSE(in.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(in.GetKeyUp(SDL_SCANCODE_SPACE));
}

TEST(Input, FingersGoThroughTheirPhases) {
    Input in;
    in.SetWindowSize({1000.0f, 500.0f});
    in.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    in.HandleEvent(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.2f));
    in.Latch(0.016f);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).id, 0);
    EXPECT_EQ(in.GetTouch(1).id, 1);
    EXPECT_EQ(in.GetTouch(0).phase, PointerPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, eng::Vec2(500.0f, 250.0f));

    in.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    in.Latch(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, PointerPhase::Moved);
    EXPECT_NEAR(in.GetTouch(0).delta.x, 100.0f, 1e-3f);
    EXPECT_EQ(in.GetTouch(1).phase, PointerPhase::Stationary);

    in.HandleEvent(Finger(SDL_FINGERUP, 77, 0.6f, 0.5f));
    in.Latch(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, PointerPhase::Ended);
    in.Latch(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).id, 1);
    // The freed number is reused by the next finger.
    in.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f));
    in.Latch(0.016f);
    ASSERT_NE(in.FindPointer(0), nullptr);
    EXPECT_EQ(in.FindPointer(0)->phase, PointerPhase::Began);
}

TEST(Input, TapBetweenTwoFramesShowsPressThenRelease) {
    Input in;
    in.InjectPointerDown(3, {10.0f, 10.0f});
    in.InjectPointerUp(3, {10.0f, 10.0f});
    in.Latch(0.016f);
    ASSERT_EQ(in.pointerCount(), 1);
    EXPECT_EQ(in.GetPointer(0).phase, PointerPhase::Began);
    in.Latch(0.016f);
    ASSERT_EQ(in.pointerCount(), 1);
    EXPECT_EQ(in.GetPointer(0).phase, PointerPhase::Ended);
    in.Latch(0.016f);
    EXPECT_EQ(in.pointerCount(), 0);
}

TEST(Input, MouseIsAPointerButSynthesisedEventsAreNotCountedTwice) {
    Input in;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 30;
    in.HandleEvent(down);
    SDL_Event fromTouch = down;
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    in.HandleEvent(fromTouch);
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    in.Latch(0.016f);
    ASSERT_EQ(in.pointerCount(), 1);
    EXPECT_TRUE(in.GetPointer(0).mouse);
    EXPECT_EQ(in.GetPointer(0).id, Input::kMouseId);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), eng::Vec2(40.0f, 30.0f));
}

TEST(Input, TextAndEditingKeysArriveInOrder) {
    Input in;
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "Жa");
    in.HandleEvent(t);
    in.HandleEvent(Key(SDL_SCANCODE_BACKSPACE, true));
    in.HandleEvent(Key(SDL_SCANCODE_BACKSPACE, true, /*repeat*/ true));
    in.Latch(0.016f);
    ASSERT_EQ(in.textEdits().size(), 3u);
    EXPECT_EQ(in.textEdits()[0].text, "Жa");
    EXPECT_EQ(in.textEdits()[2].kind, eng::TextEdit::Kind::Backspace);
    in.Latch(0.016f);
    EXPECT_TRUE(in.textEdits().empty());
}

} // namespace
