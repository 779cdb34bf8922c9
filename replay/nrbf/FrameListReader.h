#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replay/nrbf/Frame.h"

namespace game::nrbf {

// Outcome of reading a replay. When !ok the bytes are "no replay": error says
// why and offset is the byte position where reading failed.
struct ReadResult {
    bool ok = false;
    bool exists = true;  // false only when a file to load was missing
    std::vector<Frame> frames;
    int capacity = 0;  // length of the stored item array
    std::string error;
    std::size_t offset = 0;
};

// Decodes a List<Frame> graph. Strict and bounded: only the record shapes such
// a list can take are accepted, nothing is trusted before its bytes are there.
ReadResult ReadFrameList(std::span<const std::uint8_t> bytes);

}  // namespace game::nrbf
