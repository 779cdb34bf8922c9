#pragma once
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/math/Vec.h"

union SDL_Event;

namespace eng {

enum class PointerPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger, or the mouse while its left button is down. Positions are window
// pixels, origin top-left, y down.
struct Pointer {
    int id = 0;          // fingers 0, 1, ... (lowest free number); the mouse is Input::kMouseId
    Vec2 position;
    Vec2 delta;          // movement since the previous frame
    PointerPhase phase = PointerPhase::Began;
    bool mouse = false;
};

// Editing keys and typed text for a focused text field, in the order they came.
struct TextEdit {
    enum class Kind : std::uint8_t { Text, Backspace, Delete, Left, Right, Home, End, Submit };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, for Kind::Text
};

// The kind of device the player used last, for what the screen shows (the
// on-screen pedals, the names of keys or buttons in tips).
enum class InputDevice : std::uint8_t { Keyboard, Pointer, Gamepad };

// Keyboard, mouse, multi-touch and game-controller state of the current frame. The app feeds it
// every SDL event with HandleEvent between frames; the events take effect when
// the next frame begins (Latch), so "went down this frame" is true for exactly
// one frame even when press and release arrive together. Automation injects
// pointers and axis values through the same path.
//
// Axes "Vertical" (Up/W +1, Down/S -1) and "Horizontal" (Right/D +1, Left/A -1):
// GetAxisRaw gives -1, 0 or 1; GetAxis moves toward the raw value at
// kAxisSensitivity units per real second, falls back to 0 at kAxisGravity, and
// snaps to 0 first when the direction reverses. An override replaces both.
// Where the keys rest, a game controller drives the same axes: the triggers
// (right minus left) or the left stick's vertical for "Vertical", the left
// stick's horizontal or the shoulder buttons for "Horizontal". Controllers are
// opened as they are plugged in (SDL reports the ones present at start the
// same way) and closed when pulled out; any of them drives.
class Input : public EngineSystem {
public:
    static constexpr int kMouseId = -1;
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    // --- Feeding -------------------------------------------------------------
    // Keys, mouse, fingers, text input and window size. Returns true when the event was one of those.
    bool HandleEvent(const SDL_Event& event);
    // Window size in pixels: finger positions arrive as fractions of it.
    void SetWindowSize(Vec2 pixels) { windowSize_ = pixels; }
    Vec2 windowSize() const { return windowSize_; }
    // Applies what arrived since the last frame and advances the smoothed axes
    // by `realDelta` seconds. BeginFrame does it once per world frame (a second
    // call in the same frame, say from the UI system, does nothing).
    void Latch(float realDelta);
    void BeginFrame() override;

    // --- Keyboard -------------------------------------------------------------
    bool GetKey(SDL_Scancode key) const;      // held
    bool GetKeyDown(SDL_Scancode key) const;  // pressed this frame
    bool GetKeyUp(SDL_Scancode key) const;    // released this frame
    bool anyKeyDown() const { return anyKeyDown_; }

    // --- Game controllers --------------------------------------------------------
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr float kTriggerDeadZone = 0.1f;
    int gamepadCount() const { return int(pads_.size()); }
    bool GetPadButton(SDL_GameControllerButton button) const;
    bool GetPadButtonDown(SDL_GameControllerButton button) const;
    // Sticks -1..1 (down and right positive, as SDL gives them), triggers 0..1.
    float PadAxis(SDL_GameControllerAxis axis) const;
    InputDevice lastDevice() const { return lastDevice_; }
    // Automation pressing controls directly counts as the pointer.
    void SetLastDevice(InputDevice device) { lastDevice_ = device; }

    // --- Window focus ------------------------------------------------------------
    // The window lost the keyboard focus since the last frame (true for one frame).
    bool focusLost() const { return focusLost_; }

    // The keys of the axes' four directions (up, down, left, right: gas, brake
    // and the tilts). A bound key replaces both defaults of its direction
    // (Up and W, ...); SDL_SCANCODE_UNKNOWN gives the defaults back.
    enum class AxisKey : std::uint8_t { Up, Down, Left, Right };
    void BindAxisKey(AxisKey direction, SDL_Scancode key);
    SDL_Scancode BoundAxisKey(AxisKey direction) const { return bound_[size_t(direction)]; }

    // Unknown names read 0 (overrides may still define them).
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    void SetAxisOverride(std::string_view name, float value);
    void ClearAxisOverride(std::string_view name);
    void ClearAxisOverrides() { overrides_.clear(); }

    // --- Mouse ---------------------------------------------------------------
    Vec2 mousePosition() const { return mousePosition_; }
    bool mousePresent() const { return mousePresent_; }
    // 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    float mouseWheel() const { return wheel_; }  // notches this frame, positive away from the user

    // --- Touch and pointers ---------------------------------------------------
    // Fingers only (the touch screen). A finger that lifted this frame is still
    // listed, with phase Ended, and gone the next frame.
    int touchCount() const { return int(touches_.size()); }
    const Pointer& GetTouch(int i) const { return touches_.at(size_t(i)); }
    // Fingers plus the mouse's left button: what the user interface listens to.
    int pointerCount() const { return int(pointers_.size()); }
    const Pointer& GetPointer(int i) const { return pointers_.at(size_t(i)); }
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // Null when no such pointer is down (or ended) this frame.
    const Pointer* FindPointer(int id) const;

    // --- Text -----------------------------------------------------------------
    const std::vector<TextEdit>& textEdits() const { return edits_; }

    // --- Automation -------------------------------------------------------------
    // Pointer ids of injected fingers are the caller's; they take effect next frame.
    void InjectPointerDown(int id, Vec2 windowPos);
    void InjectPointerMove(int id, Vec2 windowPos);
    void InjectPointerUp(int id, Vec2 windowPos);
    void InjectKey(SDL_Scancode key, bool down);
    void InjectText(std::string_view utf8);
    // Forgets held keys, pointers and overrides (focus loss, scene tools).
    void Reset();

    ~Input() override;

private:
    struct Pad {
        SDL_GameController* controller;
        std::int32_t instance;
    };
    void OpenPad(int deviceIndex);
    void ClosePad(std::int32_t instance);
    float PadVertical() const;
    float PadHorizontal() const;
    struct Queued {
        enum class Kind : std::uint8_t { Down, Move, Up, Cancel } kind;
        int id;
        Vec2 pos;
        bool mouse;
    };
    struct Override {
        std::string name;
        float value;
    };
    struct AxisState {
        float value = 0.0f;
    };
    enum : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };

    float RawAxis(int axis) const;
    const Override* FindOverride(std::string_view name) const;
    static int AxisIndex(std::string_view name);
    int FingerIdFor(std::int64_t sdlFinger, bool create);
    void QueueKey(SDL_Scancode key, bool down);

    std::array<std::uint8_t, SDL_NUM_SCANCODES> keys_{};
    std::vector<std::pair<SDL_Scancode, bool>> keyQueue_;
    bool anyKeyDown_ = false;
    bool focusLost_ = false, pendingFocusLost_ = false;
    InputDevice lastDevice_ = InputDevice::Keyboard;

    std::vector<Pad> pads_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> padAxes_{};
    std::array<std::uint8_t, SDL_CONTROLLER_BUTTON_MAX> padButtons_{};
    std::vector<std::pair<int, bool>> padQueue_;

    std::array<std::uint8_t, 3> mouseButtons_{};
    std::vector<std::pair<int, bool>> mouseQueue_;
    Vec2 mousePosition_;
    Vec2 pendingMouse_;
    bool mousePresent_ = false;
    float wheel_ = 0.0f, pendingWheel_ = 0.0f;

    std::vector<Queued> pointerQueue_;
    std::vector<Queued> deferred_;        // releases of pointers that began in the same frame
    std::vector<Pointer> pointers_;       // fingers and mouse
    std::vector<Pointer> touches_;        // fingers only
    std::vector<std::pair<std::int64_t, int>> fingerIds_;  // SDL finger id -> our id

    std::vector<TextEdit> edits_, pendingEdits_;

    std::array<AxisState, 2> axes_{};
    std::array<SDL_Scancode, 4> bound_{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN,
                                       SDL_SCANCODE_UNKNOWN};
    std::vector<Override> overrides_;
    Vec2 windowSize_{1280.0f, 720.0f};
    long long latchedFrame_ = -1;
};

} // namespace eng
