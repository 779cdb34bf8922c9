#include "platform/SplinePath.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace eng {

void SplinePath::Awake() { Rebuild(); }

Vec3 SplinePath::OnSpan(size_t span, float t) const {
    // Catmull-Rom through points[span] and points[span + 1]; the end points
    // stand in for the missing neighbours.
    const size_t last = points.size() - 1;
    const Vec3& p0 = points[span == 0 ? 0 : span - 1];
    const Vec3& p1 = points[span];
    const Vec3& p2 = points[std::min(span + 1, last)];
    const Vec3& p3 = points[std::min(span + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void SplinePath::Rebuild() {
    samples_.clear();
    lengths_.clear();
    if (points.empty()) return;
    const int steps = std::max(1, samplesPerSpan);
    samples_.push_back(points.front());
    lengths_.push_back(0.0f);
    for (size_t span = 0; span + 1 < points.size(); ++span)
        for (int i = 1; i <= steps; ++i) {
            const Vec3 p = OnSpan(span, float(i) / float(steps));
            lengths_.push_back(lengths_.back() + (p - samples_.back()).Length());
            samples_.push_back(p);
        }
}

float SplinePath::Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

Vec3 SplinePath::PointAt(float fraction) const {
    if (samples_.empty()) return points.empty() ? transform().position() : points.front();
    if (samples_.size() == 1 || Length() <= 0.0f) return samples_.front();
    const float at = std::clamp(fraction, 0.0f, 1.0f) * Length();
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), at);
    if (it == lengths_.begin()) return samples_.front();
    if (it == lengths_.end()) return samples_.back();
    const size_t i = size_t(it - lengths_.begin());
    const float span = lengths_[i] - lengths_[i - 1];
    const float t = span > 0.0f ? (at - lengths_[i - 1]) / span : 0.0f;
    return LerpUnclamped(samples_[i - 1], samples_[i], t);
}

} // namespace eng

using eng::SplinePath;
CREST_COMPONENT(SplinePath) {
    t.Field("points", &SplinePath::points);
    t.Field("samplesPerSpan", &SplinePath::samplesPerSpan);
    t.Op("Rebuild", &SplinePath::Rebuild);
}
