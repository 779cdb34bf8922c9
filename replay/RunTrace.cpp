/*
 * Reduces a run to the mean speed of each equal stretch of track, in tenths of a km/h, and turns
 * that into bytes and back. FromFrames asks SplitByDistance when the end of each stretch was
 * reached, so a trace's size depends on the distance and not on the time driven. Encode and Decode
 * share one layout: a header of five 4-byte fields (magic, version, stretch length, seconds,
 * count), then two bytes a speed, low byte first.
 */
#include "replay/RunTrace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "replay/SplitByDistance.h"

namespace game {
namespace {
constexpr std::uint8_t kMagic[4] = {'C', 'R', 'T', 'R'};
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kHeader = 4 + 4 + 4 + 4 + 4;
// A trace of more stretches than this is no trace of a race (the longest
// track is well under 10 km at 2 m a stretch).
constexpr std::uint32_t kMaxBins = 20000;

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
} // namespace

RunTrace RunTrace::FromFrames(std::span<const Frame> frames, float step, float seconds, float bin) {
    RunTrace trace;
    trace.binMetres = bin;
    trace.seconds = seconds;
    SplitByDistance times;
    times.Build(frames, step);
    // The negated test also turns away a stretch length that is NaN.
    if (times.empty() || !(bin > 0.0f)) return trace;
    const float start = times.Start();
    // An unfinished last stretch is dropped: 101 m at 2 m gives 50. The cap is the one Decode
    // applies, so a longer trace than it accepts is not built.
    const std::size_t bins = std::min<std::size_t>(kMaxBins, std::size_t((times.Furthest() - start) / bin));
    trace.speeds.reserve(bins);
    float before = 0.0f;
    for (std::size_t b = 0; b < bins; ++b) {
        // Without a time for this point the stretch counts as taking none and gets speed 0.
        const float after = times.TimeAt(start + bin * float(b + 1)).value_or(before);
        const float taken = after - before;
        const float kmh = taken > 0.0f ? bin / taken * 3.6f : 0.0f;
        // 2 m in 0.1 s is 72 km/h, stored as 720; the clamp keeps speeds above 6553.5 km/h from
        // wrapping round in 16 bits.
        trace.speeds.push_back(std::uint16_t(std::clamp(std::lround(kmh * 10.0f), 0L, 65535L)));
        before = after;
    }
    return trace;
}

std::vector<std::uint8_t> RunTrace::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeader + 2 * speeds.size());
    for (std::uint8_t b : kMagic) out.push_back(b);
    Put32(out, kVersion);
    Put32(out, std::bit_cast<std::uint32_t>(binMetres));
    Put32(out, std::bit_cast<std::uint32_t>(seconds));
    Put32(out, std::uint32_t(speeds.size()));
    for (std::uint16_t s : speeds) {
        out.push_back(std::uint8_t(s));
        out.push_back(std::uint8_t(s >> 8));
    }
    return out;
}

std::optional<RunTrace> RunTrace::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0) return error = "not a run trace", std::nullopt;
    if (bytes[4] != kVersion) return error = "run trace version " + std::to_string(bytes[4]), std::nullopt;
    RunTrace t;
    t.binMetres = std::bit_cast<float>(Get32(&bytes[8]));
    t.seconds = std::bit_cast<float>(Get32(&bytes[12]));
    const std::uint32_t count = Get32(&bytes[16]);
    if (!std::isfinite(t.binMetres) || !(t.binMetres > 0.0f) || !std::isfinite(t.seconds) || t.seconds < 0.0f)
        return error = "run trace with a bad stretch or time", std::nullopt;
    // Checked before resizing, so a wrong count can neither claim much memory nor lead the loop
    // past the end; 100 stretches need exactly 220 bytes.
    if (count > kMaxBins || bytes.size() != kHeader + 2 * std::size_t(count))
        return error = "run trace of " + std::to_string(bytes.size()) + " bytes for " + std::to_string(count) + " stretches",
               std::nullopt;
    t.speeds.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        t.speeds[i] = std::uint16_t(bytes[kHeader + 2 * i] | bytes[kHeader + 2 * i + 1] << 8);
    return t;
}

} // namespace game
