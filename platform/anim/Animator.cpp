#include "platform/anim/Animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace eng {

void Animator::WarnOnce(const std::string& what) {
    for (const auto& w : warned_)
        if (w == what) return;
    warned_.push_back(what);
    Log::Warning("animator on '" + gameObject().name + "': " + what);
}

void Animator::SetTrigger(std::string name) {
    for (const auto& [trigger, clip] : triggers.entries)
        if (trigger == name) {
            Play(clip);
            return;
        }
    WarnOnce("no trigger '" + name + "'");
}

void Animator::SetBool(std::string_view name, bool value) {
    bool known = false;
    for (auto& [n, v] : boolValues_)
        if (n == name) {
            if (v == value) return;  // no change, no clip
            v = value;
            known = true;
            break;
        }
    if (!known) boolValues_.push_back({std::string(name), value});
    for (const auto& e : bools.entries)
        if (e.name == name) {
            const std::string& clip = value ? e.whenTrue : e.whenFalse;
            if (!clip.empty()) Play(clip);
            return;
        }
    WarnOnce("no bool '" + std::string(name) + "'");
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : boolValues_)
        if (n == name) return v;
    return false;
}

bool Animator::Play(std::string_view clipName) {
    std::string error;
    auto clip = ClipLibrary::Instance().Get(clipName, &error);
    if (!clip) {
        WarnOnce(error);
        return false;
    }
    Begin(std::move(clip));
    return true;
}

void Animator::Begin(std::shared_ptr<const AnimationClip> clip) {
    CaptureRest();
    clip_ = std::move(clip);
    current_ = clip_->name;
    time_ = 0.0f;
    playing_ = true;
    Apply(0.0f);
    if (clip_->duration <= 0.0f && !clip_->loop) {
        Apply(clip_->duration);
        playing_ = false;
    }
}

void Animator::Rebind() {
    playing_ = false;
    clip_.reset();
    current_.clear();
    time_ = 0.0f;
    boolValues_.clear();
    RestoreRest();
    restTaken_ = false;
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Start() {
    if (!defaultClip.empty() && !playing_ && !clip_) Play(defaultClip);
}

void Animator::Update() {
    if (!playing_ || !World::HasCurrent()) return;
    const Time& t = gameObject().world().time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Advance(float dt) {
    if (!playing_ || !clip_) return;
    time_ += std::max(0.0f, dt);
    const float d = clip_->duration;
    if (time_ >= d) {
        if (clip_->loop && d > 0.0f) {
            time_ = std::fmod(time_, d);
        } else {
            time_ = d;
            playing_ = false;
        }
    }
    Apply(time_);
}

void Animator::CaptureRest() {
    if (restTaken_) return;
    Transform& tr = transform();
    restPosition_ = tr.localPosition;
    restScale_ = tr.localScale;
    restEuler_ = tr.localEulerAngles();
    restAlpha_ = ReadAlpha();
    restTaken_ = true;
}

void Animator::RestoreRest() {
    if (!restTaken_) return;
    Transform& tr = transform();
    tr.localPosition = restPosition_;
    tr.localScale = restScale_;
    tr.SetLocalEulerAngles(restEuler_);
    WriteAlpha(restAlpha_);
}

float Animator::ReadAlpha() const {
    if (auto* g = gameObject().GetComponent<CanvasGroup>()) return g->alpha;
    if (auto* img = gameObject().GetComponent<UIImage>()) return img->color.A();
    if (auto* txt = gameObject().GetComponent<Text>()) return txt->color.A();
    return 1.0f;
}

void Animator::WriteAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (auto* g = gameObject().GetComponent<CanvasGroup>()) g->alpha = a;
    else if (auto* img = gameObject().GetComponent<UIImage>()) img->color = img->color.WithAlphaF(a);
    else if (auto* txt = gameObject().GetComponent<Text>()) txt->color = txt->color.WithAlphaF(a);
}

void Animator::Apply(float t) {
    if (!clip_) return;
    Transform& tr = transform();
    for (const auto& track : clip_->tracks) {
        Vec3 v = track.Sample(t);
        switch (track.property) {
        case AnimProperty::Alpha: WriteAlpha(track.relative ? restAlpha_ * v.x : v.x); break;
        case AnimProperty::Scale:
            if (track.relative) v = {restScale_.x * v.x, restScale_.y * v.y, restScale_.z * v.z};
            tr.localScale = {v.x, v.y, track.components >= 3 || track.relative ? v.z : tr.localScale.z};
            break;
        case AnimProperty::Position: {
            Vec3 p = track.relative ? restPosition_ + v : v;
            tr.localPosition.x = p.x;
            tr.localPosition.y = p.y;
            if (track.components >= 3) tr.localPosition.z = p.z;
            break;
        }
        case AnimProperty::Rotation: {
            Vec3 e = tr.localEulerAngles();
            e.z = track.relative ? restEuler_.z + v.x : v.x;
            tr.SetLocalEulerAngles(e);
            break;
        }
        }
    }
}

// --- Scene data ------------------------------------------------------------------------

namespace {
bool CheckClip(const std::string& name, std::string& err) {
    std::string why;
    if (ClipLibrary::Instance().Get(name, &why)) return true;
    err = why;
    return false;
}
} // namespace

bool FieldCodec<AnimatorTriggers>::Read(const nlohmann::json& j, AnimatorTriggers& out, LoadContext&,
                                        std::string& err) {
    AnimatorTriggers t;
    if (j.is_array()) {
        for (const auto& e : j) {
            if (!e.is_string()) return detail::Fail(err, "trigger names", j);
            t.entries.push_back({e.get<std::string>(), e.get<std::string>()});
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string()) return detail::Fail(err, ("a clip name for trigger " + it.key()).c_str(), it.value());
            t.entries.push_back({it.key(), it.value().get<std::string>()});
        }
    } else {
        return detail::Fail(err, "{\"Trigger\": \"Clip\"} or [\"Clip\"]", j);
    }
    for (const auto& [trigger, clip] : t.entries)
        if (!CheckClip(clip, err)) return false;
    out = std::move(t);
    return true;
}

bool FieldCodec<AnimatorBools>::Read(const nlohmann::json& j, AnimatorBools& out, LoadContext&, std::string& err) {
    if (!j.is_object()) return detail::Fail(err, "{\"Bool\": {\"false\": \"Clip\", \"true\": \"Clip\"}}", j);
    AnimatorBools b;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        AnimatorBools::Entry e{it.key(), {}, {}};
        if (!v.is_object()) return detail::Fail(err, "{\"false\": \"Clip\", \"true\": \"Clip\"}", v);
        for (auto c = v.begin(); c != v.end(); ++c) {
            if ((c.key() != "false" && c.key() != "true") || !c.value().is_string())
                return detail::Fail(err, "\"false\" and \"true\" clip names", v);
            (c.key() == "true" ? e.whenTrue : e.whenFalse) = c.value().get<std::string>();
        }
        for (const std::string* clip : {&e.whenFalse, &e.whenTrue})
            if (!clip->empty() && !CheckClip(*clip, err)) return false;
        b.entries.push_back(std::move(e));
    }
    out = std::move(b);
    return true;
}

} // namespace eng

using eng::Animator;
CREST_COMPONENT(Animator) {
    t.Field("triggers", &Animator::triggers);
    t.Field("bools", &Animator::bools);
    t.Field("defaultClip", &Animator::defaultClip);
    t.Field("unscaledTime", &Animator::unscaledTime);
    t.Op("SetTrigger", &Animator::SetTrigger);
    t.Op("SetBoolOn", &Animator::SetBoolOn);
    t.Op("SetBoolOff", &Animator::SetBoolOff);
    t.Op("Play", &Animator::PlayClip);
    t.Op("Rebind", &Animator::Rebind);
}
