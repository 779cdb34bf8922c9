#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "replay/nrbf/Frame.h"

namespace game::nrbf {

// Encodes samples as the object graph the platform's binary serialiser writes
// for a List<Frame> of the given capacity (clamped to [count, kMaxCapacity]).
// Returns an empty buffer when there are more than kMaxFrames samples, since
// such a file could not be read back.
std::vector<std::uint8_t> WriteFrameList(std::span<const Frame> frames, int capacity);

// Capacity a platform list reaches after `count` appends when it was created
// with room for `reserved` (0 grows 4, 8, 16, ...; 10000 grows 20000, ...).
int GrownCapacity(std::size_t count, int reserved);

}  // namespace game::nrbf
