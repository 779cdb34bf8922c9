#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/nrbf/Frame.h"

namespace game {

// A run's speed against distance, compact enough to keep with every record:
// the mean speed over each stretch of `binMetres` of track from the start
// line, in tenths of km/h, and the run's time. The result chart, the replay
// viewer and the shared picture draw from it.
struct RunTrace {
    float binMetres = 2.0f;
    float seconds = 0.0f;
    std::vector<std::uint16_t> speeds;  // 0.1 km/h

    static constexpr float kDefaultBin = 2.0f;

    // From a run's body samples (one per `step` seconds); speed is distance
    // along the track over the time the run took for it, so a stop or a roll
    // back shows as a slow stretch where it happened.
    static RunTrace FromFrames(std::span<const Frame> frames, float step, float seconds, float bin = kDefaultBin);

    float Length() const { return binMetres * float(speeds.size()); }
    float SpeedKmh(std::size_t bin) const { return float(speeds[bin]) / 10.0f; }
    bool empty() const { return speeds.empty(); }

    // The file form: "CRTR", version 1, bin metres, seconds (32-bit floats),
    // count (32-bit), then the speeds; all little-endian.
    std::vector<std::uint8_t> Encode() const;
    // None (and `error` says why) unless the bytes are one whole, sound trace.
    static std::optional<RunTrace> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace game
