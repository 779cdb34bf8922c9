#pragma once

#include <filesystem>
#include <cstdint>
#include <span>
#include <string>

#include "replay/nrbf/Frame.h"
#include "replay/nrbf/FrameListReader.h"

namespace game::nrbf {

// Replaces `file` whole: the new list goes to a temporary file in the same
// folder ("<file>.<process id>.tmp"), is flushed to disk and renamed over the
// target, so a crash leaves the old replay or the new one. On failure the old file is untouched and *error
// (if given) says why.
bool SaveFramesAtomic(const std::filesystem::path& file, std::span<const Frame> frames,
                      int capacity, std::string* error);

// The same for any bytes (the run trace beside the replays).
bool SaveBytesAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error);

// Reads a replay file. A missing file is ok with no frames and exists == false.
ReadResult LoadFrames(const std::filesystem::path& file);

// Warning text for a file that is not a replay, naming the file and the offset.
std::string NoReplayWarning(const std::filesystem::path& file, const ReadResult& result);

}  // namespace game::nrbf
