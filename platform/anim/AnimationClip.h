#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vec.h"

namespace eng {

enum class AnimProperty : std::uint8_t { Alpha, Scale, Position, Rotation };
enum class AnimInterpolation : std::uint8_t { Linear, Smooth, Step };

// A small keyframe animation: tracks of alpha, scale, local (anchored)
// position and rotation about z, each a list of (time, value) keys. Read from
// JSON:
//
//   {"duration": 0.2, "loop": false, "tracks": [
//      {"property": "alpha", "interpolation": "smooth", "keys": [[0, 0], [0.2, 1]]},
//      {"property": "scale", "keys": [[0, 0.5], [0.2, [1, 1, 1]]]},
//      {"property": "position", "relative": true, "keys": [[0, [0, -30]], [0.2, [0, 0]]]},
//      {"property": "rotation", "keys": [[0, 0], [1, 360]]}]}
//
// A scale given as one number is uniform in x and y. A relative track adds its
// position or rotation to the object's rest pose, or multiplies its scale.
struct AnimationClip {
    struct Key {
        float time = 0.0f;
        Vec3 value;
    };
    struct Track {
        AnimProperty property = AnimProperty::Alpha;
        AnimInterpolation interpolation = AnimInterpolation::Linear;
        bool relative = false;
        int components = 1;  // how many of x, y, z the keys set (position: 2 or 3)
        std::vector<Key> keys;  // sorted by time
        Vec3 Sample(float t) const;
    };

    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<Track> tracks;

    // False with `error` naming the problem; `out` is left unchanged then.
    static bool Parse(const nlohmann::json& j, AnimationClip& out, std::string& error);
};

} // namespace eng
