#include "replay/GhostFiles.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Time.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/ReplayFile.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSides[] = {"", "F", "B"};

// How far the samples' span may be from the record: the clock counts frame
// time and the recorders count physics steps, and both start and stop on the
// same event, so they differ by a frame or two; the margin is generous, since
// refusing a real record's ghost is the worse mistake.
constexpr float kSpanSlackSeconds = 0.5f;
constexpr float kSpanSlackShare = 0.1f;

std::uint32_t RecordBits(const core::SaveStore& store, int level) {
    return std::bit_cast<std::uint32_t>(core::keys::RecordTime(level, store));
}

std::string Hex(std::uint32_t bits) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

// The trace of the record run goes with the replays as side "T":
// "<level>trace.dat".
constexpr const char* kTraceSide = "T";

fs::path FinalPath(const fs::path& folder, int level, const std::string& side) {
    if (side == kTraceSide) return folder / (std::to_string(level) + "trace.dat");
    return folder / (std::to_string(level) + side + "save.dat");
}

fs::path StagedPath(const fs::path& final, std::uint32_t bits) {
    fs::path staged = final;
    staged += "." + Hex(bits) + ".new";
    return staged;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Install(const fs::path& staged, const fs::path& final) {
    if (std::rename(staged.c_str(), final.c_str()) != 0) {
        if (errno == ENOENT) return false; // already put in place by an earlier save of this frame
        eng::Log::Error("cannot put the replay " + final.string() + " in place: " + std::strerror(errno));
        return false;
    }
    SyncFolder(final.parent_path());
    return true;
}

// The parts of a staged name: "<level><side>save.dat.<8 hex>.new" or
// "<level>trace.dat.<8 hex>.new".
struct Staged {
    int level = 0;
    std::string side;
    std::uint32_t bits = 0;
};

std::optional<Staged> ParseStaged(const std::string& name) {
    static constexpr std::string_view kReplay = "save.dat.", kTrace = "trace.dat.";
    static constexpr std::string_view kEnd = ".new";
    const bool trace = name.find(kTrace) != std::string::npos;
    const std::string_view kMiddle = trace ? kTrace : kReplay;
    const std::size_t middle = name.find(kMiddle);
    if (middle == std::string::npos || name.size() != middle + kMiddle.size() + 8 + kEnd.size() ||
        !name.ends_with(kEnd))
        return std::nullopt;
    std::size_t digits = 0;
    while (digits < middle && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0 || digits > 9) return std::nullopt;
    Staged s;
    s.level = std::stoi(name.substr(0, digits));
    s.side = name.substr(digits, middle - digits);
    if (trace && !s.side.empty()) return std::nullopt;
    if (trace) s.side = kTraceSide;
    else if (s.side != "" && s.side != "F" && s.side != "B") return std::nullopt;
    const std::string hex = name.substr(middle + kMiddle.size(), 8);
    if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    s.bits = std::uint32_t(std::stoul(hex, nullptr, 16));
    return s;
}

} // namespace

bool SaveReplayFile(int level, const std::string& side, std::span<const Frame> frames, int reserved) {
    const fs::path folder = eng::Paths::PersistentData();
    const fs::path final = FinalPath(folder, level, side);
    const fs::path staged = StagedPath(final, RecordBits(core::Prefs(), level));
    std::string error;
    if (!nrbf::SaveFramesAtomic(staged, frames, nrbf::GrownCapacity(frames.size(), reserved), &error)) {
        eng::Log::Error("cannot save the replay " + final.string() + ": " + error);
        return false;
    }
    core::Prefs().AfterCommit([staged, final] { Install(staged, final); });
    return true;
}

bool SaveTraceFile(int level, const RunTrace& trace) {
    const fs::path folder = eng::Paths::PersistentData();
    const fs::path final = FinalPath(folder, level, kTraceSide);
    const fs::path staged = StagedPath(final, RecordBits(core::Prefs(), level));
    std::string error;
    if (!nrbf::SaveBytesAtomic(staged, trace.Encode(), &error)) {
        eng::Log::Error("cannot save the run trace " + final.string() + ": " + error);
        return false;
    }
    core::Prefs().AfterCommit([staged, final] { Install(staged, final); });
    return true;
}

std::optional<RunTrace> LoadRecordTrace(int level, std::string& error) {
    const fs::path file = FinalPath(eng::Paths::PersistentData(), level, kTraceSide);
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "no run trace is stored for level " + std::to_string(level), std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<RunTrace> trace = RunTrace::Decode(bytes, error);
    if (!trace) return error = file.string() + ": " + error, std::nullopt;
    // Saved with the record, so it carries the record's time to the bit.
    const float record = core::keys::RecordTime(level);
    if (!(record > 0.0f) || std::bit_cast<std::uint32_t>(trace->seconds) != std::bit_cast<std::uint32_t>(record))
        return error = file.string() + " is not the trace of the record of " + std::to_string(record) + " s",
               std::nullopt;
    return trace;
}

GhostSet LoadGhostSet(int level, bool report) {
    GhostSet set;
    std::vector<Frame>* parts[] = {&set.body, &set.front, &set.back};
    const fs::path folder = eng::Paths::PersistentData();
    int present = 0;
    bool readable = true;
    for (int i = 0; i < 3; ++i) {
        const fs::path file = FinalPath(folder, level, kSides[i]);
        nrbf::ReadResult r = nrbf::LoadFrames(file);
        if (r.exists) ++present;
        if (!r.ok) {
            readable = false;
            if (report) eng::Log::Warning(nrbf::NoReplayWarning(file, r));
        }
        *parts[i] = std::move(r.frames);
    }
    if (present == 0) return {};

    const std::string refused = "the ghost of level " + std::to_string(level) + " is not played: ";
    auto refuse = [&](const std::string& why) {
        if (report) eng::Log::Warning(refused + why);
        return GhostSet{};
    };
    if (!readable) return refuse("a replay file of it cannot be read");
    if (present < 3) return refuse("only " + std::to_string(present) + " of its 3 replay files exist");
    if (set.body.size() != set.front.size() || set.body.size() != set.back.size())
        return refuse("its replay files hold " + std::to_string(set.body.size()) + ", " +
                      std::to_string(set.front.size()) + " and " + std::to_string(set.back.size()) + " samples");
    const float record = core::keys::RecordTime(level);
    if (!(record > 0.0f)) return refuse("no record is stored for it");
    const float span = float(set.body.size()) * eng::Time::fixedDeltaTime;
    if (std::fabs(span - record) > kSpanSlackSeconds + kSpanSlackShare * record)
        return refuse("its " + std::to_string(set.body.size()) + " samples do not fit the record of " +
                      std::to_string(record) + " s");
    return set;
}

std::size_t SettleReplayFiles(const fs::path& folder, const core::SaveStore& store) {
    std::size_t finished = 0, removed = 0;
    std::error_code ec;
    std::vector<fs::path> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) names.push_back(it->path());
    for (const fs::path& path : names) {
        const std::string name = path.filename().string();
        if (const std::optional<Staged> staged = ParseStaged(name)) {
            // The record it was saved with is the stored one: the store's
            // commit happened and only the rename was cut short.
            if (staged->bits == RecordBits(store, staged->level)) {
                if (Install(path, FinalPath(folder, staged->level, staged->side))) ++finished;
                continue;
            }
        } else if (!((name.find("save.dat") != std::string::npos || name.find("trace.dat") != std::string::npos) &&
                     name.ends_with(".tmp"))) {
            continue;
        }
        if (fs::remove(path, ec)) ++removed;
    }
    if (finished + removed > 0)
        eng::Log::Info("replay files: " + std::to_string(finished) + " interrupted saves finished, " +
                       std::to_string(removed) + " left-over files removed");
    return finished + removed;
}

} // namespace game
