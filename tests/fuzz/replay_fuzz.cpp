// libFuzzer target for the replay reader. Whatever it accepts must survive a
// write and a second read bit for bit.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "replay/nrbf/FrameListReader.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/NrbfFormat.h"

namespace {

bool SameBits(const game::Frame& a, const game::Frame& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.Rx) == std::bit_cast<std::uint32_t>(b.Rx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = game::nrbf;
    const nrbf::ReadResult r = nrbf::ReadFrameList(std::span(data, size));
    if (!r.ok) {
        if (r.error.empty() || r.offset > size || !r.frames.empty()) std::abort();
        return 0;
    }
    if (r.frames.size() > static_cast<std::size_t>(nrbf::kMaxFrames) ||
        r.capacity < static_cast<int>(r.frames.size()) || r.capacity > nrbf::kMaxCapacity)
        std::abort();
    const nrbf::ReadResult again = nrbf::ReadFrameList(nrbf::WriteFrameList(r.frames, r.capacity));
    if (!again.ok || again.capacity != r.capacity || again.frames.size() != r.frames.size()) std::abort();
    for (std::size_t i = 0; i < r.frames.size(); ++i)
        if (!SameBits(r.frames[i], again.frames[i])) std::abort();
    return 0;
}
