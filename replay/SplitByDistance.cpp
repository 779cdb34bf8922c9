#include "replay/SplitByDistance.h"

#include <algorithm>

namespace game {

void SplitByDistance::Build(std::span<const Frame> frames, float step) {
    reach_.clear();
    x_.clear();
    reach_.reserve(frames.size());
    x_.reserve(frames.size());
    step_ = step;
    for (const Frame& f : frames) {
        reach_.push_back(reach_.empty() ? f.x : std::max(reach_.back(), f.x));
        x_.push_back(f.x);
    }
}

std::optional<float> SplitByDistance::TimeAt(float x) const {
    if (reach_.empty() || !(x <= reach_.back())) return std::nullopt;  // NaN too
    if (x <= reach_.front()) return 0.0f;
    // The first sample at or past x is a new furthest point; the one before it
    // is short of x (after a stop or a roll back perhaps well short), and the
    // run crossed x on the way between the two.
    const auto at = std::lower_bound(reach_.begin(), reach_.end(), x);
    const std::size_t i = std::size_t(at - reach_.begin());
    const float before = x_[i - 1];
    const float share = (x - before) / (x_[i] - before);
    return (float(i - 1) + share) * step_;
}

std::optional<float> SplitByDistance::Split(float x, float elapsed) const {
    const std::optional<float> then = TimeAt(x);
    if (!then) return std::nullopt;
    return elapsed - *then;
}

} // namespace game
