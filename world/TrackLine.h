#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace eng {
template <class T>
class RecordBuilder;
}

namespace game {

// One piece of a track's side profile as the designers write it. Every piece
// starts where the previous one ended, so pieces always join:
//
//   {"kind": "flat", "length": 40}
//   {"kind": "hills", "amplitude": 3, "wavelength": 32, "count": 3}
//   {"kind": "ramp", "length": 14, "height": 3.5, "gap": 12, "depth": 5, "landing": 16}
//   {"kind": "climb", "length": 24, "height": 10}      (descent: the same, downwards)
//   {"kind": "bumps", "amplitude": 0.35, "wavelength": 2.4, "count": 10}
//   {"kind": "points", "points": [[4, 0.5], [8, 0.2]]}  (relative to the piece's start)
//
// A ramp is a kicker rising to `height`; with a `gap` a pit `depth` below the
// start lies between its lip and a landing slope of `landing` metres that comes
// back down to the start height. "mud": true makes the piece a mud stretch;
// "friction" (>= 0) overrides the track's ground friction on it; "wet": true
// lays shallow water over it (soft ground that splashes, without the mud's
// drag); "bridge": true
// makes the piece a deck over a chasm `depth` deep (the wheels still run on the
// piece's own line).
struct TrackSegment {
    std::string kind = "flat";
    float length = 20.0f;
    float height = 0.0f;
    float amplitude = 2.0f;
    float wavelength = 20.0f;
    int count = 1;
    float gap = 0.0f;
    float depth = 5.0f;
    float landing = 0.0f;  // 0: as long as the kicker (at least 8 m)
    std::vector<eng::Vec2> points;
    bool mud = false;
    float friction = -1.0f;
    bool wet = false;
    bool bridge = false;

    static void Describe(eng::RecordBuilder<TrackSegment>& r);
};

// The ground line of a track: points left to right (x never decreases), and
// which stretch of it each segment made.
class TrackLine {
public:
    struct Stretch {
        std::size_t first = 0, last = 0;  // point indices, inclusive
        float x0 = 0.0f, x1 = 0.0f;
        float friction = -1.0f;  // < 0: the track's own
        bool mud = false;
        bool wet = false;  // shallow water over the road
        float bridge = 0.0f;  // depth of the chasm under a bridge deck; 0: solid ground
    };
    // A pit between a ramp's lip and its landing.
    struct Gap {
        float x0 = 0.0f, x1 = 0.0f;
    };

    // Samples the segments from `start`, about every `step` metres on curves.
    // Bad pieces (unknown kind, sizes out of range) are skipped with a reason
    // added to `errors`; the rest still join up.
    static TrackLine Build(eng::Vec2 start, std::span<const TrackSegment> segments, float step,
                           std::vector<std::string>* errors = nullptr);
    // A line through explicit points (sorted by x; needs two or more).
    static TrackLine FromPoints(std::span<const eng::Vec2> points);

    const std::vector<eng::Vec2>& points() const { return points_; }
    const std::vector<Stretch>& stretches() const { return stretches_; }
    const std::vector<Gap>& gaps() const { return gaps_; }
    bool empty() const { return points_.size() < 2; }
    float minX() const { return points_.empty() ? 0.0f : points_.front().x; }
    float maxX() const { return points_.empty() ? 0.0f : points_.back().x; }
    float minY() const;
    float maxY() const;

    // Ground height at x (the top where a wall stands); the end heights beyond the ends.
    float HeightAt(float x) const;
    // Unit normal of the ground at x, pointing up.
    eng::Vec2 NormalAt(float x) const;
    bool InGap(float x, float margin = 0.0f) const;

    // Adds flat ground before the first and after the last point.
    void Extend(float before, float after);

private:
    std::vector<eng::Vec2> points_;
    std::vector<Stretch> stretches_;
    std::vector<Gap> gaps_;
};

} // namespace game
