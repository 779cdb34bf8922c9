/*
 * Joins a list of track pieces, or a bare list of points, into one polyline whose x never
 * decreases. Build starts each piece at the last point already laid, so a rejected piece is
 * reported and the next one joins on in its place. Beside the points it records stretches, which
 * are index ranges with their surface, and gaps, which are x ranges. The height and normal queries
 * rely on the x order, and Extend has to keep the stretch indices in step with the points.
 */
#include "world/TrackLine.h"

#include <algorithm>
#include <cmath>

#include "platform/Reflect.h"

namespace game {

using eng::Vec2;

// The strings are the keys a piece uses in scene data, so renaming one stops existing tracks from
// filling that field.
void TrackSegment::Describe(eng::RecordBuilder<TrackSegment>& r) {
    r.Field("kind", &TrackSegment::kind)
        .Field("length", &TrackSegment::length)
        .Field("height", &TrackSegment::height)
        .Field("amplitude", &TrackSegment::amplitude)
        .Field("wavelength", &TrackSegment::wavelength)
        .Field("count", &TrackSegment::count, eng::FieldLimits{1, 10000})
        .Field("gap", &TrackSegment::gap)
        .Field("depth", &TrackSegment::depth)
        .Field("landing", &TrackSegment::landing)
        .Field("points", &TrackSegment::points)
        .Field("mud", &TrackSegment::mud)
        .Field("friction", &TrackSegment::friction)
        .Field("wet", &TrackSegment::wet)
        .Field("bridge", &TrackSegment::bridge);
}

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxLength = 20000.0f;  // metres a single piece may span
constexpr float kMaxHeight = 2000.0f;
constexpr std::size_t kMaxPoints = 400000;  // a damaged file must not eat the memory

bool Finite(float v) { return std::isfinite(v); }
// Runs from 0 to 1 with zero slope at both ends, so a climb meets level ground without a kink.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
} // namespace

TrackLine TrackLine::Build(Vec2 start, std::span<const TrackSegment> segments, float step,
                           std::vector<std::string>* errors) {
    TrackLine line;
    if (!Finite(start.x) || !Finite(start.y)) start = {};
    // NaN would pass straight through clamp, hence the separate finite test.
    step = Finite(step) ? std::clamp(step, 0.05f, 10.0f) : 0.5f;
    // Both push and the piece loop read back(), so the line must hold a point before either runs.
    line.points_.push_back(start);
    auto fail = [&](std::size_t i, const std::string& why) {
        if (errors) errors->push_back("segment " + std::to_string(i) + ": " + why);
    };
    bool full = false;
    auto push = [&](Vec2 p) {
        if (line.points_.size() >= kMaxPoints) {
            full = true;
            return;
        }
        Vec2 last = line.points_.back();
        if (p.x < last.x) p.x = last.x;  // the line never runs backwards
        // Points closer than 0.1 mm are dropped to avoid zero-length edges. A vertical step keeps
        // its x and still counts as a new point.
        if (Distance(p, last) > 1e-4f) line.points_.push_back(p);
    };
    // Samples f(t) for t in (0, 1] over `len` metres from o.
    auto curve = [&](Vec2 o, float len, float dx, auto f) {
        // Rounding up keeps the spacing at or below dx unless the cap bites: 10 m at dx 4 gives 3
        // samples 3.33 m apart. The last t is exactly 1, so the piece ends at its full length; t =
        // 0 is skipped because o is already on the line.
        int n = int(std::ceil(len / dx));
        n = std::clamp(n, 1, 100000);
        for (int k = 1; k <= n && !full; ++k) {
            float t = float(k) / float(n);
            push({o.x + len * t, o.y + f(t)});
        }
    };
    auto sane = [](float len) { return Finite(len) && len > 0.0f && len <= kMaxLength; };

    for (std::size_t i = 0; i < segments.size() && !full; ++i) {
        const TrackSegment& s = segments[i];
        // The joint point belongs to both neighbours: this stretch begins at the index where the
        // previous piece ended.
        const std::size_t first = line.points_.size() - 1;
        const Vec2 o = line.points_.back();
        if (s.kind == "flat") {
            if (!sane(s.length)) {
                fail(i, "length must be above 0 and at most 20000");
                continue;
            }
            curve(o, s.length, 4.0f, [](float) { return 0.0f; });
        } else if (s.kind == "hills" || s.kind == "bumps") {
            float len = s.wavelength * float(s.count);
            if (!sane(s.wavelength) || s.count < 1 || !sane(len) || !Finite(s.amplitude) ||
                std::fabs(s.amplitude) > kMaxHeight) {
                fail(i, "needs wavelength > 0, count >= 1 and a sensible amplitude");
                continue;
            }
            const float a = s.amplitude, waves = float(s.count);
            // Asks for at least ten samples per wave, so bumps 2 m long are sampled every 0.2 m
            // even with a step of 0.5. The raised cosine starts and ends at 0 and peaks at a; a
            // negative amplitude makes dips.
            curve(o, len, std::min(step, s.wavelength / 10.0f),
                  [&](float t) { return a * 0.5f * (1.0f - std::cos(kTwoPi * waves * t)); });
        } else if (s.kind == "climb" || s.kind == "descent") {
            if (!sane(s.length) || !Finite(s.height) || std::fabs(s.height) > kMaxHeight) {
                fail(i, "needs length > 0 and a sensible height");
                continue;
            }
            // The kind alone sets the direction: a descent with height 5 or -5 drops 5 m.
            const float h = s.kind == "climb" ? std::fabs(s.height) : -std::fabs(s.height);
            curve(o, s.length, step, [&](float t) { return h * Smooth(t); });
        } else if (s.kind == "ramp" || s.kind == "jump") {
            if (!sane(s.length) || !Finite(s.height) || s.height <= 0.0f || s.height > kMaxHeight || !Finite(s.gap) ||
                s.gap < 0.0f || s.gap > kMaxLength || !Finite(s.depth) || s.depth < 0.0f || s.depth > kMaxHeight ||
                !Finite(s.landing) || s.landing < 0.0f || s.landing > kMaxLength) {
                fail(i, "a ramp needs length > 0, height > 0 and gap, depth, landing >= 0");
                continue;
            }
            const float h = s.height, kick = s.length;
            // Level at the foot and steepest at the lip, where the slope is 2h / kick: 2 m over 10
            // m leaves at 0.4.
            curve(o, kick, step, [&](float t) { return h * t * t; });
            float x = o.x + kick;
            if (s.gap > 0.0f) {
                // Slightly sloped walls keep every quad of the ground face non-degenerate.
                float wall = std::min(0.3f, s.gap * 0.2f);
                // Depth counts from the foot of the ramp, not the lip: height 2 and depth 3 put
                // the floor 5 m below the lip.
                push({x + wall, o.y - s.depth});
                push({x + s.gap - wall, o.y - s.depth});
                push({x + s.gap, o.y + h});
                line.gaps_.push_back({x, x + s.gap});
                x += s.gap;
            }
            // Without a landing length the down slope copies the kick, but is at least 8 m long.
            const float land = s.landing > 0.0f ? s.landing : std::max(kick, 8.0f);
            const Vec2 lo{x, o.y};
            // Mirrors the kick: starts at height h, steepest there, and levels out at the height
            // where the ramp began.
            curve(lo, land, step, [&](float t) { return h * (1.0f - t) * (1.0f - t); });
        } else if (s.kind == "points") {
            if (s.points.empty()) {
                fail(i, "a points piece needs points");
                continue;
            }
            // Points are relative to the piece's start, so starting at 0 also refuses a negative
            // first x.
            float lastX = 0.0f;
            for (std::size_t k = 0; k < s.points.size(); ++k) {
                Vec2 p = s.points[k];
                if (!Finite(p.x) || !Finite(p.y) || p.x < lastX || p.x > kMaxLength || std::fabs(p.y) > kMaxHeight) {
                    fail(i, "point " + std::to_string(k) + " goes back or is out of range; the rest is left out");
                    // Leaves only the point loop; the points before the bad one stay and still
                    // form a stretch.
                    break;
                }
                lastX = p.x;
                push(o + p);
            }
        } else {
            fail(i, "unknown kind '" + s.kind + "'");
            continue;
        }
        Stretch st;
        st.first = first;
        st.last = line.points_.size() - 1;
        st.x0 = o.x;
        st.x1 = line.points_.back().x;
        st.friction = s.friction;
        st.mud = s.mud;
        st.wet = s.wet;
        // Zero marks a piece without a bridge, so a real bridge is held to at least 1 m.
        st.bridge = s.bridge ? std::clamp(s.depth, 1.0f, 200.0f) : 0.0f;
        // A piece that added no points, such as one whose first point was refused, leaves no
        // stretch.
        if (st.last > st.first) line.stretches_.push_back(st);
    }
    if (full && errors) errors->push_back("the track has too many points; it was cut short");
    // With no usable piece the line becomes 1 m of level ground, so it has at least two points.
    if (line.points_.size() < 2) line.points_.push_back({start.x + 1.0f, start.y});
    return line;
}

// Backward points are skipped here, not clamped as in Build, and no stretches or gaps are
// recorded. If no point is usable the line stays empty.
TrackLine TrackLine::FromPoints(std::span<const Vec2> points) {
    TrackLine line;
    for (Vec2 p : points) {
        if (!Finite(p.x) || !Finite(p.y)) continue;
        if (!line.points_.empty() && p.x < line.points_.back().x) continue;
        line.points_.push_back(p);
        if (line.points_.size() >= kMaxPoints) break;
    }
    if (line.points_.size() == 1) line.points_.push_back(line.points_[0] + Vec2{1.0f, 0.0f});
    return line;
}

float TrackLine::minY() const {
    float m = points_.empty() ? 0.0f : points_[0].y;
    for (Vec2 p : points_) m = std::min(m, p.y);
    return m;
}

float TrackLine::maxY() const {
    float m = points_.empty() ? 0.0f : points_[0].y;
    for (Vec2 p : points_) m = std::max(m, p.y);
    return m;
}

float TrackLine::HeightAt(float x) const {
    if (points_.empty()) return 0.0f;
    // Finds the first point beyond x, so x lies between it and the one before; past either end the
    // end height holds. Between (0, 0) and (10, 5), x = 4 gives 2.
    auto it = std::upper_bound(points_.begin(), points_.end(), x, [](float v, const Vec2& p) { return v < p.x; });
    if (it == points_.begin()) return points_.front().y;
    if (it == points_.end()) return points_.back().y;
    Vec2 a = *(it - 1), b = *it;
    // On a nearly vertical edge the division would blow up, so the higher end is taken.
    if (b.x - a.x < 1e-6f) return std::max(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

Vec2 TrackLine::NormalAt(float x) const {
    float d = 0.25f;
    // Measures the slope across 0.5 m, which softens corners; the fixed x part means the vector is
    // never zero when normalized.
    Vec2 t{2.0f * d, HeightAt(x + d) - HeightAt(x - d)};
    return eng::Perp(t.Normalized());
}

bool TrackLine::InGap(float x, float margin) const {
    for (const Gap& g : gaps_)
        if (x > g.x0 - margin && x < g.x1 + margin) return true;
    return false;
}

// The added points belong to no stretch. Each call lengthens the line again, so a second call adds
// to the first.
void TrackLine::Extend(float before, float after) {
    if (points_.empty()) return;
    if (Finite(before) && before > 0.0f) {
        points_.insert(points_.begin(), Vec2{points_.front().x - before, points_.front().y});
        // The new front point moves every index up by one; gaps are stored as x and need no
        // change.
        for (Stretch& s : stretches_) {
            ++s.first;
            ++s.last;
        }
    }
    if (Finite(after) && after > 0.0f) points_.push_back({points_.back().x + after, points_.back().y});
}

} // namespace game
