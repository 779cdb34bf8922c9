#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflect.h"
#include "platform/anim/AnimationClip.h"

namespace eng {

// Trigger name -> clip name. In scene data an object {"FadeIn": "FadeIn", ...}
// or a list ["FadeIn", "FadeOut"] of triggers that play the clip of their name.
struct AnimatorTriggers {
    std::vector<std::pair<std::string, std::string>> entries;
};
// Bool name -> the clips played when it turns false and true. In scene data
// {"Open": {"false": "PanelClose", "true": "PanelOpen"}}; either may be left out.
struct AnimatorBools {
    struct Entry {
        std::string name, whenFalse, whenTrue;
    };
    std::vector<Entry> entries;
};

// Plays small keyframe clips (data/anim/<name>.json) on its object: a
// trigger plays its clip from the start, a bool plays the clip of its new value
// when it changes. The first frame of a clip is applied at once, so a panel
// shown and faded in during the same frame never flashes. A clip that ends
// holds its last values; a looping one wraps. Time is scaled game time unless
// unscaledTime (menus animating while the game is paused).
//
// Alpha goes to the object's CanvasGroup, else its image's colour, else its
// text's colour. Position is the local (for UI the anchored) position.
// Relative tracks work from the rest pose, taken when the first clip starts
// and restored by Rebind.
class Animator : public Component {
public:
    AnimatorTriggers triggers;
    AnimatorBools bools;
    std::string defaultClip;  // played when the object starts, and after Rebind
    bool unscaledTime = false;

    void SetTrigger(std::string name);
    void ResetTrigger(std::string) {}  // triggers act at once; nothing waits to be reset
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Scene-binding forms of SetBool.
    void SetBoolOn(std::string name) { SetBool(name, true); }
    void SetBoolOff(std::string name) { SetBool(name, false); }
    // Plays a clip by name; false (logged) when there is no such clip.
    bool Play(std::string_view clipName);
    void PlayClip(std::string clipName) { Play(clipName); }
    // Back to the rest pose, then the default clip if any.
    void Rebind();
    void Stop() { playing_ = false; }

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }
    // Moves the current clip on by `dt` seconds and applies it (Update does it every frame).
    void Advance(float dt);

    void Start() override;
    void Update() override;

private:
    void Begin(std::shared_ptr<const AnimationClip> clip);
    void Apply(float t);
    void CaptureRest();
    void RestoreRest();
    float ReadAlpha() const;
    void WriteAlpha(float a);
    void WarnOnce(const std::string& what);

    std::shared_ptr<const AnimationClip> clip_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool restTaken_ = false;
    Vec3 restPosition_, restScale_{1.0f, 1.0f, 1.0f}, restEuler_;
    float restAlpha_ = 1.0f;
    std::vector<std::pair<std::string, bool>> boolValues_;
    std::vector<std::string> warned_;
};

template <>
struct FieldCodec<AnimatorTriggers> {
    static bool Read(const nlohmann::json& j, AnimatorTriggers& out, LoadContext& ctx, std::string& err);
};
template <>
struct FieldCodec<AnimatorBools> {
    static bool Read(const nlohmann::json& j, AnimatorBools& out, LoadContext& ctx, std::string& err);
};

} // namespace eng
