#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/math/Mathf.h"

namespace eng {

Vec3 AnimationClip::Track::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    switch (interpolation) {
    case AnimInterpolation::Step: u = 0.0f; break;
    case AnimInterpolation::Smooth: u = u * u * (3.0f - 2.0f * u); break;
    case AnimInterpolation::Linear: break;
    }
    return a.value + (b.value - a.value) * u;
}

namespace {
bool ReadValue(const nlohmann::json& v, AnimProperty p, Vec3& out, int& components, std::string& error) {
    if (v.is_number()) {
        float f = v.get<float>();
        if (p == AnimProperty::Scale) out = {f, f, 1.0f};
        else out = {f, 0.0f, 0.0f};
        components = p == AnimProperty::Scale ? 2 : 1;
        if (p == AnimProperty::Position) return error = "a position is [x, y] or [x, y, z]", false;
        return true;
    }
    if (v.is_array() && (v.size() == 2 || v.size() == 3) && std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_number(); })) {
        if (p == AnimProperty::Alpha || p == AnimProperty::Rotation) return error = "alpha and rotation keys are numbers", false;
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : (p == AnimProperty::Scale ? 1.0f : 0.0f)};
        components = int(v.size());
        return true;
    }
    return error = "a key value is a number or [x, y(, z)]", false;
}
} // namespace

bool AnimationClip::Parse(const nlohmann::json& j, AnimationClip& out, std::string& error) {
    if (!j.is_object()) return error = "a clip is an object", false;
    AnimationClip clip;
    if (!j.contains("duration") || !j["duration"].is_number() || !(j["duration"].get<float>() >= 0.0f))
        return error = "\"duration\" must be a number of seconds, 0 or more", false;
    clip.duration = j["duration"].get<float>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return error = "\"loop\" is true or false", false;
        clip.loop = j["loop"].get<bool>();
    }
    if (!j.contains("tracks") || !j["tracks"].is_array()) return error = "\"tracks\" must be a list", false;
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
        const auto& tj = j["tracks"][i];
        std::string where = "tracks[" + std::to_string(i) + "]: ";
        if (!tj.is_object() || !tj.contains("property") || !tj["property"].is_string())
            return error = where + "a track needs a \"property\"", false;
        Track t;
        std::string prop = tj["property"].get<std::string>();
        if (prop == "alpha") t.property = AnimProperty::Alpha;
        else if (prop == "scale") t.property = AnimProperty::Scale;
        else if (prop == "position") t.property = AnimProperty::Position;
        else if (prop == "rotation") t.property = AnimProperty::Rotation;
        else return error = where + "unknown property '" + prop + "' (alpha, scale, position, rotation)", false;
        if (tj.contains("interpolation")) {
            std::string in = tj["interpolation"].is_string() ? tj["interpolation"].get<std::string>() : "";
            if (in == "linear") t.interpolation = AnimInterpolation::Linear;
            else if (in == "smooth") t.interpolation = AnimInterpolation::Smooth;
            else if (in == "step") t.interpolation = AnimInterpolation::Step;
            else return error = where + "interpolation is \"linear\", \"smooth\" or \"step\"", false;
        }
        if (tj.contains("relative")) {
            if (!tj["relative"].is_boolean()) return error = where + "\"relative\" is true or false", false;
            t.relative = tj["relative"].get<bool>();
        }
        if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
            return error = where + "\"keys\" must be a list of [time, value]", false;
        for (const auto& k : tj["keys"]) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number())
                return error = where + "a key is [time, value]", false;
            Key key;
            key.time = k[0].get<float>();
            if (!std::isfinite(key.time) || key.time < 0.0f) return error = where + "key times are 0 or more", false;
            int comps = 1;
            if (!ReadValue(k[1], t.property, key.value, comps, error)) return error = where + error, false;
            t.components = std::max(t.components, comps);
            if (!t.keys.empty() && key.time < t.keys.back().time)
                return error = where + "keys must be in time order", false;
            t.keys.push_back(key);
        }
        clip.tracks.push_back(std::move(t));
    }
    clip.name = std::move(out.name);
    out = std::move(clip);
    return true;
}

} // namespace eng
