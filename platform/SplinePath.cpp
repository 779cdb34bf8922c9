#include "platform/SplinePath.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace eng {

void SplinePath::Awake() { Rebuild(); }

int SplinePath::SegmentCount() const {
    if (points.size() < 2) return 0;
    return int(IsLoop() ? points.size() : points.size() - 1);
}

Vec3 SplinePath::OnSpan(size_t span, float t) const {
    // Catmull-Rom through points[span] and points[span + 1]; on an open path
    // the end points stand in for the missing neighbours, a loop wraps round.
    const size_t n = points.size(), last = n - 1;
    const bool loop = IsLoop();
    auto at = [&](std::ptrdiff_t i) -> const Vec3& {
        if (loop) return points[size_t((i % std::ptrdiff_t(n) + std::ptrdiff_t(n)) % std::ptrdiff_t(n))];
        return points[size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(last)))];
    };
    const auto s = std::ptrdiff_t(span);
    const Vec3& p0 = at(s - 1);
    const Vec3& p1 = at(s);
    const Vec3& p2 = at(s + 1);
    const Vec3& p3 = at(s + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

void SplinePath::Rebuild() {
    samples_.clear();
    lengths_.clear();
    if (!points.empty()) {
        const int steps = std::max(1, samplesPerSpan);
        samples_.push_back(points.front());
        lengths_.push_back(0.0f);
        const auto spans = size_t(SegmentCount());
        for (size_t span = 0; span < spans; ++span)
            for (int i = 1; i <= steps; ++i) {
                const Vec3 p = OnSpan(span, float(i) / float(steps));
                lengths_.push_back(lengths_.back() + (p - samples_.back()).Length());
                samples_.push_back(p);
            }
    }
    // A listener may remove itself (or add another) while it is told: walk a copy.
    if (listeners_.empty()) return;
    const auto told = listeners_;
    for (const auto& [owner, listener] : told) listener();
}

void SplinePath::AddRefreshListener(const void* owner, std::function<void()> listener) {
    RemoveRefreshListener(owner);  // enabled twice is still told once
    listeners_.emplace_back(owner, std::move(listener));
}

void SplinePath::RemoveRefreshListener(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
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
    t.Field("closed", &SplinePath::closed);
    t.Op("Rebuild", &SplinePath::Rebuild);
}
