#include "platform/input/Input.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/math/Mathf.h"

namespace eng {

namespace {
float DeadZone(float v, float zone) {
    if (v > -zone && v < zone) return 0.0f;
    // Rescaled so the value starts from 0 at the edge of the zone.
    return (v - (v > 0.0f ? zone : -zone)) / (1.0f - zone);
}

int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

bool Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        if (!e.key.repeat) QueueKey(e.key.keysym.scancode, true);
        // Editing keys repeat while held, like in any text box.
        TextEdit::Kind kind;
        switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE: kind = TextEdit::Kind::Backspace; break;
        case SDL_SCANCODE_DELETE: kind = TextEdit::Kind::Delete; break;
        case SDL_SCANCODE_LEFT: kind = TextEdit::Kind::Left; break;
        case SDL_SCANCODE_RIGHT: kind = TextEdit::Kind::Right; break;
        case SDL_SCANCODE_HOME: kind = TextEdit::Kind::Home; break;
        case SDL_SCANCODE_END: kind = TextEdit::Kind::End; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: kind = TextEdit::Kind::Submit; break;
        default: return true;
        }
        pendingEdits_.push_back({kind, {}});
        return true;
    }
    case SDL_KEYUP:
        QueueKey(e.key.keysym.scancode, false);
        return true;
    case SDL_TEXTINPUT:
        InjectText(e.text.text);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger already came as a touch
        pendingMouse_ = {float(e.motion.x), float(e.motion.y)};
        mousePresent_ = true;
        if (e.motion.state & SDL_BUTTON_LMASK) pointerQueue_.push_back({Queued::Kind::Move, kMouseId, pendingMouse_, true});
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID) lastDevice_ = InputDevice::Pointer;
        [[fallthrough]];
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        int b = MouseButtonIndex(e.button.button);
        if (b < 0) return true;
        pendingMouse_ = {float(e.button.x), float(e.button.y)};
        mousePresent_ = true;
        mouseQueue_.push_back({b, down});
        if (b == 0)
            pointerQueue_.push_back({down ? Queued::Kind::Down : Queued::Kind::Up, kMouseId, pendingMouse_, true});
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float y = float(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        pendingWheel_ += y;
        return true;
    }
    case SDL_FINGERDOWN:
        lastDevice_ = InputDevice::Pointer;
        [[fallthrough]];
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse already came as the mouse
        Vec2 pos{e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y};
        int id = FingerIdFor(std::int64_t(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) return true;
        Queued::Kind kind = e.type == SDL_FINGERDOWN ? Queued::Kind::Down
                          : e.type == SDL_FINGERUP   ? Queued::Kind::Up
                                                     : Queued::Kind::Move;
        pointerQueue_.push_back({kind, id, pos, false});
        if (e.type == SDL_FINGERUP)
            std::erase_if(fingerIds_, [&](const auto& m) { return m.first == std::int64_t(e.tfinger.fingerId); });
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenPad(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        ClosePad(e.cdevice.which);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
            const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            padAxes_[e.caxis.axis] = v;
            const bool trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (std::abs(v) > (trigger ? kTriggerDeadZone : kStickDeadZone)) lastDevice_ = InputDevice::Gamepad;
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
            padQueue_.push_back({e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN});
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            windowSize_ = {float(e.window.data1), float(e.window.data2)};
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys released while another window had the focus never arrive.
            for (size_t k = 0; k < keys_.size(); ++k)
                if (keys_[k] & kHeld) QueueKey(SDL_Scancode(k), false);
            pendingFocusLost_ = true;
        }
        return false;
    default:
        return false;
    }
}

int Input::FingerIdFor(std::int64_t sdlFinger, bool create) {
    for (auto& [finger, id] : fingerIds_)
        if (finger == sdlFinger) return id;
    if (!create) return -1;
    // The lowest number not held by a live finger, a queued one or a mapping.
    for (int id = 0;; ++id) {
        bool used = std::any_of(fingerIds_.begin(), fingerIds_.end(), [&](auto& m) { return m.second == id; }) ||
                    std::any_of(pointers_.begin(), pointers_.end(), [&](auto& p) { return !p.mouse && p.id == id; }) ||
                    std::any_of(pointerQueue_.begin(), pointerQueue_.end(), [&](auto& q) { return !q.mouse && q.id == id; }) ||
                    std::any_of(deferred_.begin(), deferred_.end(), [&](auto& q) { return !q.mouse && q.id == id; });
        if (!used) {
            fingerIds_.push_back({sdlFinger, id});
            return id;
        }
    }
}

void Input::QueueKey(SDL_Scancode key, bool down) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    keyQueue_.push_back({key, down});
    if (down) lastDevice_ = InputDevice::Keyboard;
}

void Input::BeginFrame() {
    if (!World::HasCurrent()) return;
    const Time& t = World::Current().time();
    if (t.frameCount == latchedFrame_) return;
    latchedFrame_ = t.frameCount;
    Latch(t.unscaledDeltaTime);
}

void Input::Latch(float realDelta) {
    // Keys: a press and release in the same frame still report both edges.
    anyKeyDown_ = false;
    focusLost_ = pendingFocusLost_;
    pendingFocusLost_ = false;
    for (auto& b : padButtons_) b &= std::uint8_t(~(kDown | kUp));
    for (auto [b, down] : padQueue_) {
        auto& s = padButtons_[size_t(b)];
        if (down && !(s & kHeld)) {
            s |= kHeld | kDown;
            lastDevice_ = InputDevice::Gamepad;
        } else if (!down && (s & kHeld)) {
            s = std::uint8_t((s & ~kHeld) | kUp);
        }
    }
    padQueue_.clear();
    for (auto& k : keys_) k &= std::uint8_t(~(kDown | kUp));
    for (auto [key, down] : keyQueue_) {
        auto& k = keys_[size_t(key)];
        if (down && !(k & kHeld)) {
            k |= kHeld | kDown;
            anyKeyDown_ = true;
        } else if (!down && (k & kHeld)) {
            k = std::uint8_t((k & ~kHeld) | kUp);
        }
    }
    keyQueue_.clear();

    for (auto& b : mouseButtons_) b &= std::uint8_t(~(kDown | kUp));
    for (auto [b, down] : mouseQueue_) {
        auto& m = mouseButtons_[size_t(b)];
        if (down && !(m & kHeld)) m |= kHeld | kDown;
        else if (!down && (m & kHeld)) m = std::uint8_t((m & ~kHeld) | kUp);
    }
    mouseQueue_.clear();
    mousePosition_ = pendingMouse_;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;

    // Pointers: ended ones leave, the rest stand still until an event moves them.
    std::erase_if(pointers_, [](const Pointer& p) {
        return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    });
    for (auto& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }
    // Releases held back from last frame come first.
    if (!deferred_.empty()) {
        pointerQueue_.insert(pointerQueue_.begin(), deferred_.begin(), deferred_.end());
        deferred_.clear();
    }
    for (const Queued& q : pointerQueue_) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == q.id; });
        bool heldBack = std::any_of(deferred_.begin(), deferred_.end(), [&](const Queued& d) { return d.id == q.id; });
        if (heldBack) {
            // Keep the order of everything after a held-back release.
            deferred_.push_back(q);
            continue;
        }
        switch (q.kind) {
        case Queued::Kind::Down:
            if (it == pointers_.end()) {
                pointers_.push_back({q.id, q.pos, {}, PointerPhase::Began, q.mouse});
                break;
            }
            [[fallthrough]];  // a second press of a held pointer is a move
        case Queued::Kind::Move:
            if (it == pointers_.end()) break;
            it->delta += q.pos - it->position;
            it->position = q.pos;
            if (it->phase == PointerPhase::Stationary) it->phase = PointerPhase::Moved;
            break;
        case Queued::Kind::Up:
        case Queued::Kind::Cancel:
            if (it == pointers_.end()) break;
            if (it->phase == PointerPhase::Began) {
                // Pressed and released between two frames: the release waits a
                // frame so that listeners see the press first.
                deferred_.push_back(q);
                break;
            }
            it->delta += q.pos - it->position;
            it->position = q.pos;
            it->phase = q.kind == Queued::Kind::Up ? PointerPhase::Ended : PointerPhase::Canceled;
            break;
        }
    }
    pointerQueue_.clear();
    touches_.clear();
    for (const Pointer& p : pointers_)
        if (!p.mouse) touches_.push_back(p);

    edits_.swap(pendingEdits_);
    pendingEdits_.clear();

    // Smoothed axes, in real time so menus and pauses do not freeze them.
    for (int a = 0; a < 2; ++a) {
        float raw = RawAxis(a);
        float& v = axes_[size_t(a)].value;
        if (raw != 0.0f) {
            if (v != 0.0f && Mathf::Sign(raw) != Mathf::Sign(v)) v = 0.0f;  // snap on reversal
            v = Mathf::MoveTowards(v, raw, kAxisSensitivity * realDelta);
        } else {
            v = Mathf::MoveTowards(v, 0.0f, kAxisGravity * realDelta);
        }
    }
}

bool Input::GetKey(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && (keys_[size_t(key)] & kHeld);
}
bool Input::GetKeyDown(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && (keys_[size_t(key)] & kDown);
}
bool Input::GetKeyUp(SDL_Scancode key) const {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && (keys_[size_t(key)] & kUp);
}

int Input::AxisIndex(std::string_view name) {
    if (name == "Vertical") return 0;
    if (name == "Horizontal") return 1;
    return -1;
}

float Input::RawAxis(int axis) const {
    auto held = [this](AxisKey dir, SDL_Scancode a, SDL_Scancode b) {
        const SDL_Scancode bound = bound_[size_t(dir)];
        if (bound != SDL_SCANCODE_UNKNOWN) return GetKey(bound) ? 1.0f : 0.0f;
        return GetKey(a) || GetKey(b) ? 1.0f : 0.0f;
    };
    float keys = axis == 0 ? held(AxisKey::Up, SDL_SCANCODE_UP, SDL_SCANCODE_W) -
                                 held(AxisKey::Down, SDL_SCANCODE_DOWN, SDL_SCANCODE_S)
                           : held(AxisKey::Right, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) -
                                 held(AxisKey::Left, SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
    if (keys != 0.0f || pads_.empty()) return keys;
    return axis == 0 ? PadVertical() : PadHorizontal();
}

void Input::BindAxisKey(AxisKey direction, SDL_Scancode key) {
    if (key < SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) key = SDL_SCANCODE_UNKNOWN;
    bound_[size_t(direction)] = key;
}

float Input::PadVertical() const {
    const float triggers = DeadZone(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), kTriggerDeadZone) -
                           DeadZone(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), kTriggerDeadZone);
    if (triggers != 0.0f) return triggers;
    return -DeadZone(PadAxis(SDL_CONTROLLER_AXIS_LEFTY), kStickDeadZone);
}

float Input::PadHorizontal() const {
    const float shoulders = (GetPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ? 1.0f : 0.0f) -
                            (GetPadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ? 1.0f : 0.0f);
    if (shoulders != 0.0f) return shoulders;
    return DeadZone(PadAxis(SDL_CONTROLLER_AXIS_LEFTX), kStickDeadZone);
}

bool Input::GetPadButton(SDL_GameControllerButton b) const {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && (padButtons_[size_t(b)] & kHeld);
}
bool Input::GetPadButtonDown(SDL_GameControllerButton b) const {
    return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && (padButtons_[size_t(b)] & kDown);
}
float Input::PadAxis(SDL_GameControllerAxis a) const {
    return a >= 0 && a < SDL_CONTROLLER_AXIS_MAX ? padAxes_[size_t(a)] : 0.0f;
}

void Input::OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("game controller not opened: ") + SDL_GetError());
        return;
    }
    const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads_)
        if (p.instance == instance) {
            SDL_GameControllerClose(c); // already open: SDL reported it twice
            return;
        }
    pads_.push_back({c, instance});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("game controller connected: ") + (name ? name : "?"));
}

void Input::ClosePad(std::int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    Log::Info("game controller disconnected");
    if (!pads_.empty()) return;
    // Pulled out mid-press: nothing stays held.
    padAxes_.fill(0.0f);
    for (auto& b : padButtons_)
        if (b & kHeld) b = kUp;
}

Input::~Input() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

const Input::Override* Input::FindOverride(std::string_view name) const {
    for (const auto& o : overrides_)
        if (o.name == name) return &o;
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    if (const Override* o = FindOverride(name)) return o->value;
    int a = AxisIndex(name);
    return a < 0 ? 0.0f : axes_[size_t(a)].value;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (const Override* o = FindOverride(name)) return o->value;
    int a = AxisIndex(name);
    return a < 0 ? 0.0f : RawAxis(a);
}

void Input::SetAxisOverride(std::string_view name, float value) {
    value = Mathf::Clamp(value, -1.0f, 1.0f);
    for (auto& o : overrides_)
        if (o.name == name) {
            o.value = value;
            return;
        }
    overrides_.push_back({std::string(name), value});
}

void Input::ClearAxisOverride(std::string_view name) {
    std::erase_if(overrides_, [&](const Override& o) { return o.name == name; });
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && (mouseButtons_[size_t(b)] & kHeld); }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && (mouseButtons_[size_t(b)] & kDown); }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && (mouseButtons_[size_t(b)] & kUp); }

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::InjectPointerDown(int id, Vec2 pos) {
    pointerQueue_.push_back({Queued::Kind::Down, id, pos, id == kMouseId});
    lastDevice_ = InputDevice::Pointer;
}
void Input::InjectPointerMove(int id, Vec2 pos) { pointerQueue_.push_back({Queued::Kind::Move, id, pos, id == kMouseId}); }
void Input::InjectPointerUp(int id, Vec2 pos) { pointerQueue_.push_back({Queued::Kind::Up, id, pos, id == kMouseId}); }
void Input::InjectKey(SDL_Scancode key, bool down) { QueueKey(key, down); }
void Input::InjectText(std::string_view utf8) {
    if (!utf8.empty()) pendingEdits_.push_back({TextEdit::Kind::Text, std::string(utf8)});
}

void Input::Reset() {
    keys_.fill(0);
    keyQueue_.clear();
    mouseButtons_.fill(0);
    mouseQueue_.clear();
    pointerQueue_.clear();
    deferred_.clear();
    pointers_.clear();
    touches_.clear();
    fingerIds_.clear();
    edits_.clear();
    pendingEdits_.clear();
    for (auto& a : axes_) a.value = 0.0f;
    overrides_.clear();
    anyKeyDown_ = false;
    wheel_ = pendingWheel_ = 0.0f;
    padAxes_.fill(0.0f);
    padButtons_.fill(0);
    padQueue_.clear();
}

} // namespace eng
