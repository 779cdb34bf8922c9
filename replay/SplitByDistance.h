#pragma once
#include <optional>
#include <span>
#include <vector>

#include "replay/nrbf/Frame.h"

namespace game {

// The time a stored run took to first reach each point along the track, for
// the live split against the ghost. The track runs towards +x, so distance is
// world x; the run's progress is the furthest x it has reached, which a ghost
// that stops or rolls back keeps until it drives on past it. Sample i was taken
// i steps after the start.
class SplitByDistance {
public:
    // Takes a run's body samples, one per `step` seconds; allocates once.
    void Build(std::span<const Frame> frames, float step);
    bool empty() const { return reach_.empty(); }

    // Seconds the run took to first reach x (interpolated between samples);
    // 0 at or before its first sample; none beyond the furthest point it reached.
    std::optional<float> TimeAt(float x) const;

    // Time of a run at x after `elapsed` seconds against the stored run there:
    // negative is ahead, positive behind; none where the stored run never got.
    std::optional<float> Split(float x, float elapsed) const;

    // The stored run's furthest x.
    float Furthest() const { return reach_.empty() ? 0.0f : reach_.back(); }
    float Start() const { return reach_.empty() ? 0.0f : reach_.front(); }

private:
    std::vector<float> reach_;  // furthest x after sample i, never decreasing
    std::vector<float> x_;      // x of sample i
    float step_ = 0.0f;
};

} // namespace game
