#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/RunTrace.h"
#include "replay/nrbf/Frame.h"

namespace core {
class SaveStore;
}

namespace game {

// The three replay files of a level (body, front wheel, back wheel), the
// record run's trace and the record in the save store belong together: a
// ghost is the record run.
//
// Saving: each file is first written whole under a staged name that carries
// the record it belongs to, "<file>.<bits of TimeRecordLevel, hex>.new", and
// takes the place of the old file only after the store has committed that
// record. A crash before the commit leaves the old record and the old files;
// after it, SettleReplayFiles() at the next start finishes the renames. So
// every start sees the old record with the old ghost or the new with the new.
//
// Loading: the three files must hold the same number of samples, a record must
// be stored, and the samples (one per physics step, from the start line to the
// finish) must span about the record's time. Otherwise no part is played.
struct GhostSet {
    std::vector<Frame> body, front, back;
    bool empty() const { return body.empty() && front.empty() && back.empty(); }
};

// Saves one recorder's samples for `level` and `side` ("", "F" or "B") as
// described above. False if the file could not be written (logged); the old
// file then stays.
bool SaveReplayFile(int level, const std::string& side, std::span<const Frame> frames, int reserved);

// Saves the record run's trace beside the replays, "<level>trace.dat", staged
// and put in place with them as described above.
bool SaveTraceFile(int level, const RunTrace& trace);

// The record run's trace of a level; none (and `error` says why) if there is
// none or it is not the trace of the stored record.
std::optional<RunTrace> LoadRecordTrace(int level, std::string& error);

// Loads the level's ghost; an empty set unless the files agree with each other
// and with the record. `report` logs why a ghost is refused.
GhostSet LoadGhostSet(int level, bool report);

// Run once at start, while no replay is open: saves a crash cut short are
// finished (their record was committed) or dropped (it was not), and
// temporary files left by a killed save are removed. Returns how many files it
// renamed or removed.
std::size_t SettleReplayFiles(const std::filesystem::path& folder, const core::SaveStore& store);

} // namespace game
