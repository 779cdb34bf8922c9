/*
 * Drives the game from lines of text: a line is split into words, its first word is matched
 * against a chain of commands, and the match acts on the game's world, save store, interface or
 * SDL's event queue. Run takes the lines in order and hands them to Execute, which calls
 * RunFrames, RunFor or RunUntil where game time has to pass. Frames are run inside those three, so
 * commands that run none act one after another with no frame between them. A failure travels back
 * as false with its reason in the error string, which Run prints. Answers go to stdout for a test
 * to read.
 */
#include "app/Automation.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_joystick.h>
#include <SDL_keyboard.h>
#include <SDL_timer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/Commands.h"
#include "platform/Event.h"
#include "platform/Registry.h"
#include "platform/Value.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "replay/ReplaySystem.h"

namespace app {
namespace {
// Splits on any whitespace and drops it, so runs of spaces leave no empty words and a blank line
// gives an empty list. Values that must keep their spaces are taken from the line itself by
// RestAfterWords.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole text must be used up by strtof: "1.5s" stops at the s and fails. Very large numbers
// become infinity and are turned away with "inf" and "nan", since a wait for them would have no
// end. On failure `out` may already have been written.
bool ParseSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0.0f;
}

// Same test as ParseSeconds, but negative numbers pass, as stick positions need them.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

std::string JsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else out += c;
    }
    return out;
}

// JSON has no way to write infinity or NaN, so these become 0 and the status line still parses.
std::string Number(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The rest of the line after the first `n` words (for string values with spaces).
std::string RestAfterWords(const std::string& line, int n) {
    // Each turn skips blanks and then one word, leaving pos at the blank after it. For "prefs set
    // k string a  b" and n = 4, pos ends just after "string", and the result is "a  b" with both
    // inner spaces kept. A line with no more than n words gives an empty string.
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}
} // namespace

// Stops at the first failing command, so later ones don't run on a state they did not expect. A
// quit request ends the run as a success, with the remaining commands skipped.
bool Automation::Run(const std::vector<std::string>& commands) {
    for (const std::string& c : commands) {
        if (game_.quitRequested()) return true;
        std::string error;
        if (!Execute(c, error)) {
            std::fprintf(stderr, "error: %s: %s\n", c.c_str(), error.c_str());
            std::fflush(stdout);
            return false;
        }
        // Flushed after every command so that a tool reading through a pipe gets each answer
        // before the next command starts.
        std::fflush(stdout);
    }
    return true;
}

// A scene that fails to load shows up as an error to collect after a frame, so it is asked for
// after each one and fails the command that was running. A quit request ends the loop early but
// still counts as success. Zero frames succeed without asking for a load error.
bool Automation::RunFrames(long long frames, std::string& error) {
    for (long long i = 0; i < frames && !game_.quitRequested(); ++i) {
        game_.RunFrame();
        if (game_.TakeLoadError(error)) return false;
    }
    return true;
}

bool Automation::RunFor(float seconds, std::string& error) {
    // Frames as long as the frame-time pattern makes them, until their sum
    // reaches `seconds` (a hair short counts, so 1/60 s frames give S x 60).
    double elapsed = 0.0;
    // The sum is kept in double and compared with a small margin, because many short frame times
    // added up can land just under the target and would cost one frame too many. With 0.1 s
    // frames, a wait of 0.5 runs five. A wait of 0 runs none.
    while (elapsed < double(seconds) - 1e-6 && !game_.quitRequested()) {
        game_.RunFrame();
        elapsed += game_.LastFrameTime();
        if (game_.TakeLoadError(error)) return false;
    }
    return true;
}

template <class Done>
bool Automation::RunUntil(Done done, float seconds, const std::string& what, std::string& error) {
    double elapsed = 0.0;
    // The condition is tested before the time limit, so one that already holds costs no frame, and
    // one that comes true on the last allowed frame still succeeds.
    while (!done()) {
        if (elapsed >= double(seconds) - 1e-6) {
            error = what + " did not happen within " + Number(seconds) + " s";
            return false;
        }
        // Unlike in RunFor, a quit is a failure here: what the caller waited for has not come
        // about.
        if (game_.quitRequested()) {
            error = "the game quit first";
            return false;
        }
        game_.RunFrame();
        elapsed += game_.LastFrameTime();
        if (game_.TakeLoadError(error)) return false;
    }
    return true;
}

// Builds one JSON object from the world as it stands, without running a frame. The car and ghost
// parts are left out when there is no such object, so a reader must treat them as optional.
std::string Automation::Status() {
    eng::World& w = game_.world();
    std::string s = "{\"scene\": \"" + JsonEscape(w.activeSceneName()) + "\", \"time\": " + Number(w.time().time) +
                    ", \"timeScale\": " + Number(w.time().timeScale);
    if (eng::GameObject* car = w.FindWithTag("Player")) {
        eng::Vec3 p = car->transform().position();
        float speed = 0.0f;
        // A car without a body reports speed 0. The factor 3.6 turns metres per second into km/h,
        // so a velocity of length 10 reads 36.
        if (const auto* body = car->GetComponent<eng::Rigidbody>()) speed = body->velocity().Length() * 3.6f;
        s += ", \"car\": {\"x\": " + Number(p.x) + ", \"y\": " + Number(p.y) + ", \"speed\": " + Number(speed) + "}";
    }
    // The ghost set is placed where the record run's car was.
    if (const auto* replay = w.FindObjectOfType<game::ReplaySystem>(); replay && replay->Playing && replay->Ghost)
        s += ", \"ghost\": {\"x\": " + Number(replay->Ghost->transform().position().x) + "}";
    return s + "}";
}

// A game controller made in software (SDL's virtual joystick with the standard
// controller layout), plugged in and out like a real one: the hot-plug, the
// driving and the menus see it as they would see a pad on a cable.
bool Automation::Gamepad(const std::vector<std::string>& w, std::string& error) {
    const std::string usage = "usage: gamepad attach|detach | gamepad axis NAME VALUE | gamepad press|release BUTTON";
    // The comma operator sets the message and then yields false, which lets a refusal fit on one
    // line. The same form is used throughout the commands below.
    if (w.size() < 2) return error = usage, false;
    // pad_ tells whether a pad is plugged in, and there is at most one. It is set only once the
    // device has been opened, and detach sets it back to null.
    if (w[1] == "attach") {
        if (pad_) return error = "gamepad: already attached", false;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each button or axis, all set, declares the full standard layout. With SDL's
        // six axes the axis mask is (1 << 6) - 1 = 63.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
        desc.name = "Crestline virtual pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0 || !(pad_ = SDL_JoystickOpen(index))) return error = std::string("gamepad: ") + SDL_GetError(), false;
        // Triggers rest at their low end.
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        // One frame is run after each change of the pad, so the game has a chance to notice it
        // before the next command. Two changes with no frame between them could otherwise be seen
        // as one.
        return RunFrames(1, error);
    }
    if (!pad_) return error = "gamepad: none attached", false;
    if (w[1] == "detach") {
        // The instance id has to be read while the handle is open. It is then used to find the
        // device again, because a device index can shift when other controllers come or go, while
        // the instance id stays with its device.
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
        SDL_JoystickClose(pad_);
        pad_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        return RunFrames(1, error);
    }
    if (w[1] == "axis" && w.size() == 4) {
        // Axes and buttons go by SDL's own mapping names, such as "leftx", "lefttrigger" or "a".
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(w[2].c_str());
        float v = 0.0f;
        if (axis == SDL_CONTROLLER_AXIS_INVALID) return error = "gamepad: no axis '" + w[2] + "'", false;
        if (!ParseFloat(w[3], v) || v < -1.0f || v > 1.0f) return error = "gamepad: axis value -1..1", false;
        // Triggers run 0..1 for the game; on the wire they span the whole range.
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // A trigger at 0 goes out as -32767, at 0.5 as 0 and at 1 as 32767; a stick at 0.5 goes
        // out as 16384. Negative trigger values pass the range check above, and -1 would become -3
        // here, so the clamp is needed to keep the product within a Sint16.
        const float wire = trigger ? v * 2.0f - 1.0f : v;
        SDL_JoystickSetVirtualAxis(pad_, axis, Sint16(std::lround(std::clamp(wire, -1.0f, 1.0f) * 32767.0f)));
        return RunFrames(1, error);
    }
    if ((w[1] == "press" || w[1] == "release") && w.size() == 3) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(w[2].c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) return error = "gamepad: no button '" + w[2] + "'", false;
        // The button keeps this state over later commands, so "press", "wait" and "release"
        // together make a long hold.
        SDL_JoystickSetVirtualButton(pad_, button, w[1] == "press" ? SDL_PRESSED : SDL_RELEASED);
        return RunFrames(1, error);
    }
    return error = usage, false;
}

// Carries out one command. `line` is kept beside its words because string values are cut from it
// with their spaces. `cmd` refers into `w`, so the list must not be changed while it is in use. An
// empty line succeeds and does nothing.
bool Automation::Execute(const std::string& line, std::string& error) {
    auto w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    eng::World& world = game_.world();
    core::SaveStore& store = game_.store();
    float seconds = 0.0f;

    if (cmd == "wait") {
        if (w.size() != 2 || !ParseSeconds(w[1], seconds)) return error = "usage: wait SECONDS", false;
        return RunFor(seconds, error);
    }
    if (cmd == "waitreal") {
        // Frames for S seconds of wall time, however long each takes: how many
        // frames a second the game really draws (and, in a window, how the cap holds).
        if (w.size() != 2 || !ParseSeconds(w[1], seconds)) return error = "usage: waitreal SECONDS", false;
        // The clock is read between frames, so the last frame may end after the limit and is still
        // counted. Dividing the printed count by the seconds asked for gives the frame rate.
        const std::uint64_t start = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        long long frames = 0;
        while (double(SDL_GetPerformanceCounter() - start) / freq < double(seconds) && !game_.quitRequested()) {
            if (!RunFrames(1, error)) return false;
            ++frames;
        }
        std::printf("frames=%lld\n", frames);
        std::fflush(stdout);
        return true;
    }
    if (cmd == "frametime") {
        std::vector<float> times;
        if (w.size() != 2) return error = "usage: frametime SECONDS[,SECONDS...]", false;
        // The list is read into a local first, so a bad one leaves the current frame times as they
        // were.
        if (!ParseFrameTimes(w[1], times, error)) return false;
        game_.SetFrameTimes(std::move(times));
        return true;
    }
    if (cmd == "frames") {
        long long n = 0;
        // A number too large for long long comes back as an error from from_chars, and a negative
        // one is refused by the last test.
        if (w.size() != 2 || std::from_chars(w[1].data(), w[1].data() + w[1].size(), n).ec != std::errc() || n < 0)
            return error = "usage: frames N", false;
        return RunFrames(n, error);
    }
    if (cmd == "load") {
        if (w.size() != 2) return error = "usage: load SCENE", false;
        if (!world.LoadScene(w[1])) return error = "no scene '" + w[1] + "' in the build list", false;
        // A scene that is in the list can still fail while loading; RunFrames then fails this
        // command with the load error.
        return RunFrames(1, error);
    }
    if (cmd == "waitscene" || cmd == "waitactive") {
        if (w.size() < 2 || w.size() > 3) return error = "usage: " + cmd + " NAME [SECONDS]", false;
        seconds = 30.0f;
        if (w.size() == 3 && !ParseSeconds(w[2], seconds)) return error = "bad number of seconds '" + w[2] + "'", false;
        const std::string name = w[1];
        // The pending scene must be empty too. Otherwise, with a reload of the current scene under
        // way, the old copy would already match by name and end the wait too early.
        if (cmd == "waitscene")
            return RunUntil([&] { return world.activeSceneName() == name && world.pendingScene().empty(); }, seconds,
                            "scene " + name, error);
        // Asked every frame of a whole race: the objects of that name are
        // sought again only when new objects have come, not all of them each time.
        std::vector<std::uint64_t> named;
        // The count of objects made tells whether the list of ids is out of date. Starting from 0
        // makes the first call search, unless no object has been made at all.
        std::uint64_t seen = 0;
        auto active = [&] {
            if (seen != world.objectsMade()) {
                seen = world.objectsMade();
                named.clear();
                for (const auto& o : world.objects())
                    if (o->name == name) named.push_back(o->id());
            }
            // Ids are kept instead of pointers because objects may be destroyed between frames.
            // Each id is looked up again, and the name is compared again in case it has changed
            // since the search.
            for (std::uint64_t id : named)
                if (eng::GameObject* o = world.FindById(id); o && !o->destroyed() && o->name == name && o->activeInHierarchy())
                    return true;
            return false;
        };
        return RunUntil(active, seconds, "object " + name + " active", error);
    }
    if (cmd == "prefs") {
        if (w.size() >= 2 && w[1] == "flush" && w.size() == 2) {
            // A failed write is an error only for a store that is persistent; one that is not has
            // nothing to put on disk, and the command succeeds.
            if (!store.Flush() && store.IsPersistent()) return error = "the store could not be written", false;
            return true;
        }
        if (w.size() >= 2 && w[1] == "dump" && w.size() == 2) {
            for (auto& [key, value] : store.Snapshot()) std::printf("%s=%s\n", key.c_str(), core::ValueText(value).c_str());
            return true;
        }
        // A key that is not in the store prints "KEY=" with nothing after it and still succeeds,
        // so the output alone doesn't tell a missing key from an empty string.
        if (w.size() == 3 && w[1] == "get") {
            std::string text;
            for (auto& [key, value] : store.Snapshot())
                if (key == w[2]) text = core::ValueText(value);
            std::printf("%s=%s\n", w[2].c_str(), text.c_str());
            return true;
        }
        // More than five words are let through here for the sake of strings with spaces; the int
        // and float branches insist on exactly five.
        if (w.size() >= 5 && w[1] == "set") {
            const std::string& key = w[2];
            const std::string& type = w[3];
            if (type == "int") {
                int v = 0;
                // Both checks are needed: "2147483648" fails as out of range, while "12x" reads as
                // 12 and fails because the end was not reached.
                auto r = std::from_chars(w[4].data(), w[4].data() + w[4].size(), v);
                if (w.size() != 5 || r.ec != std::errc() || r.ptr != w[4].data() + w[4].size())
                    return error = "'" + w[4] + "' is not a 32-bit integer", false;
                store.SetInt(key, v);
                return true;
            }
            if (type == "float") {
                float v = 0.0f;
                char* end = nullptr;
                v = std::strtof(w[4].c_str(), &end);
                if (w.size() != 5 || end != w[4].c_str() + w[4].size()) return error = "'" + w[4] + "' is not a number", false;
                store.SetFloat(key, v);
                return true;
            }
            if (type == "string") {
                store.SetString(key, RestAfterWords(line, 4));
                return true;
            }
            return error = "the type is int, float or string", false;
        }
        return error = "usage: prefs get KEY | prefs set KEY int|float|string VALUE | prefs flush | prefs dump", false;
    }
    if (cmd == "call") {
        if (w.size() < 4) return error = "usage: call OBJECT COMPONENT OPERATION [ARG]", false;
        eng::GameObject* target = world.Find(w[1]);
        // The plain search goes first, and the one that includes inactive objects is the fallback,
        // so an operation can also be called on a hidden object.
        if (!target) target = world.FindIncludingInactive(w[1]);
        if (!target) return error = "no object named '" + w[1] + "'", false;
        const eng::ComponentType* type = eng::Registry::Instance().Find(w[2]);
        if (!type) return error = "unknown component '" + w[2] + "'", false;
        const eng::ComponentType::Operation* op = type->FindOperation(w[3]);
        if (!op) return error = w[2] + " has no operation '" + w[3] + "'", false;
        eng::Value arg;
        // The argument is the rest of the line, spaces included. Without one, `arg` stays a
        // default Value, which an operation of arity 1 does not accept.
        if (w.size() > 4) arg = RestAfterWords(line, 4);
        if (op->arity == 1 && w.size() == 4) return error = w[2] + "." + w[3] + " needs an argument", false;
        if (!eng::CallOperation(*target, *type, *op, arg, error)) return false;
        // No frame is run, so several calls in a row can take effect before the game moves on.
        // Follow with "frames 1" where a frame is needed.
        return RunFrames(0, error);
    }
    if (cmd == "key") {
        if (w.size() != 2) return error = "usage: key NAME (Return, Space, Escape, Up, ...)", false;
        // "Alt+Return" holds Alt with the key.
        const bool alt = w[1].rfind("Alt+", 0) == 0;
        const SDL_Scancode key = SDL_GetScancodeFromName(w[1].c_str() + (alt ? 4 : 0));
        if (key == SDL_SCANCODE_UNKNOWN) return error = "no key named '" + w[1] + "'", false;
        // Through SDL's event queue, as a keyboard's keys come, so that the
        // program's own keys (F11, F12) answer as well as the game's.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        e.key.keysym.mod = Uint16(alt ? KMOD_LALT : KMOD_NONE);
        if (SDL_PushEvent(&e) < 0) return error = std::string("key: ") + SDL_GetError(), false;
        // The frame between down and up lets the game see the key held. With both events in the
        // same frame, code that looks at the key's state could miss the press.
        if (!RunFrames(1, error)) return false;
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        if (SDL_PushEvent(&e) < 0) return error = std::string("key: ") + SDL_GetError(), false;
        return RunFrames(1, error);
    }
    if (cmd == "gamepad") return Gamepad(w, error);
    if (cmd == "focus") {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return error = "usage: focus lost|gained", false;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w[1] == "lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
        if (SDL_PushEvent(&e) < 0) return error = std::string("focus: ") + SDL_GetError(), false;
        return RunFrames(1, error);
    }
    if (cmd == "click" || cmd == "clickforce" || cmd == "press" || cmd == "release") {
        if (w.size() != 2) return error = "usage: " + cmd + " NAME", false;
        // A hidden object is refused here, unlike in `call`, since a player could not reach it
        // either. The second search serves only to choose the message.
        eng::GameObject* target = world.Find(w[1]);
        if (!target) {
            error = world.FindIncludingInactive(w[1]) ? "'" + w[1] + "' is hidden" : "no object named '" + w[1] + "'";
            return false;
        }
        auto& ui = world.System<eng::UISystem>();
        // These commands stand for a mouse or finger, so the pointer is made the last device used
        // before the interface reacts.
        world.System<eng::Input>().SetLastDevice(eng::InputDevice::Pointer);
        bool ok = cmd == "click"        ? ui.Click(*target, error)
                  : cmd == "clickforce" ? ui.ClickForce(*target, error)
                  : cmd == "press"      ? ui.Press(*target, error)
                                        : ui.Release(*target, error);
        // A refused click runs no frame and passes on the interface's reason. Press and release
        // are separate so that a control can be held over several frames.
        return ok && RunFrames(1, error);
    }
    if (cmd == "active") {
        if (w.size() != 2) return error = "usage: active NAME", false;
        // The search includes inactive objects, so a hidden one answers 0 and only a name that
        // doesn't exist is an error.
        eng::GameObject* target = world.FindIncludingInactive(w[1]);
        if (!target) return error = "no object named '" + w[1] + "'", false;
        std::printf("%s=%d\n", w[1].c_str(), target->activeInHierarchy() ? 1 : 0);
        return true;
    }
    if (cmd == "text") {
        // What a label shows, as "NAME=text", for checks of the screens.
        if (w.size() != 2) return error = "usage: text NAME", false;
        eng::GameObject* target = world.Find(w[1]);
        if (!target) target = world.FindIncludingInactive(w[1]);
        // A missing object and one without a label end in the same message.
        eng::Text* label = target ? target->GetComponent<eng::Text>() : nullptr;
        if (!label) return error = "no label named '" + w[1] + "'", false;
        std::printf("%s=%s\n", w[1].c_str(), label->text.c_str());
        return true;
    }
    if (cmd == "sound") {
        // What a sound source does, for checks of music and ambience: "NAME=playing|paused|stopped VOLUME".
        if (w.size() != 2) return error = "usage: sound NAME", false;
        eng::GameObject* target = world.Find(w[1]);
        if (!target) target = world.FindIncludingInactive(w[1]);
        const eng::SoundSource* source = target ? target->GetComponent<eng::SoundSource>() : nullptr;
        if (!source) return error = "no sound source named '" + w[1] + "'", false;
        const char* state = source->isPlaying() ? "playing" : source->isPaused() ? "paused" : "stopped";
        std::printf("%s=%s %.3f\n", w[1].c_str(), state, double(source->volume));
        return true;
    }
    if (cmd == "status") {
        std::printf("%s\n", Status().c_str());
        return true;
    }
    if (cmd == "screenshot") {
        if (w.size() != 2) return error = "usage: screenshot FILE", false;
        return game_.Screenshot(RestAfterWords(line, 1), error);
    }
    if (cmd == "quit") {
        // Only asks for the quit. Run sees the request before the next command and stops there
        // with success.
        game_.RequestQuit();
        return true;
    }
    // Registered commands are looked up last, so a built-in command wins over one of the same
    // name. Their output is printed even when they fail, and no frame is run for them here.
    if (const auto* handler = eng::Commands::Instance().Find(cmd)) {
        std::vector<std::string> args(w.begin() + 1, w.end());
        std::string out;
        bool ok = (*handler)(args, out, error);
        if (!out.empty()) std::printf("%s\n", out.c_str());
        return ok;
    }
    return error = "unknown command (see --help)", false;
}

} // namespace app
