// crestline-replay: inspect replay files, convert them to and from CSV, and
// draw a run as a small picture to share.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <stdlib.h>

#include "platform/Log.h"
#include "platform/Time.h"
#include "replay/RunStrip.h"
#include "replay/RunTrace.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/NrbfFormat.h"
#include "replay/nrbf/ReplayFile.h"

namespace {

using game::Frame;
namespace nrbf = game::nrbf;

// The returned 2 becomes the exit code for a wrong command line, while the commands return 1 when
// a file cannot be read, understood or written.
int Usage() {
    std::cerr << "usage: crestline-replay info FILE\n"
                 "       crestline-replay dump FILE\n"
                 "       crestline-replay tocsv FILE OUT.csv\n"
                 "       crestline-replay fromcsv IN.csv FILE [CAPACITY]\n"
                 "       crestline-replay strip FILE OUT.png [TITLE]\n"
                 "CAPACITY defaults to what a list grown from empty would have.\n"
                 "strip draws the run of a trace (<level>trace.dat) or a body replay (<level>save.dat):\n"
                 "its time and its speed along the track, 640x160 pixels.\n";
    return 2;
}

// Loads a replay, reporting why it cannot be used.
bool Load(const char* path, nrbf::ReadResult& r) {
    // After a failed load the caller must not use r. A missing file is told apart from one that
    // exists but does not decode, because only the second has a decoding problem to report.
    r = nrbf::LoadFrames(path);
    if (!r.exists) {
        std::cerr << "crestline-replay: " << path << ": no such file\n";
        return false;
    }
    if (!r.ok) {
        std::cerr << "crestline-replay: " << nrbf::NoReplayWarning(path, r) << "\n";
        return false;
    }
    return true;
}

// Shortest text that reads back to the same float (NaN payloads are not kept).
std::string Num(float v) {
    // The shortest text of a float is at most about 15 characters, as in "-1.1754944e-38", so 32
    // bytes always suffice and the result code needs no check. to_chars writes no terminating
    // zero, so the string is built from the end pointer.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The result is a view into the caller's text and lives only as long as that text. A '\r' is
// dropped only at the end, which lets CSV files with Windows line ends, read here in binary mode,
// parse like others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    // from_chars refuses a leading plus, so "+1.5" is cut to "1.5" first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole field: "1.5" passes, while "1.5x" stops at the x and fails.
    // The words inf and nan parse as well, so what Num writes for such values can be read back.
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && !s.empty();
}

int Info(const char* path) {
    nrbf::ReadResult r;
    if (!Load(path, r)) return 1;
    std::cout << path << ": " << r.frames.size() << " samples (capacity " << r.capacity << ")\n";
    return 0;
}

int Dump(const char* path) {
    nrbf::ReadResult r;
    if (!Load(path, r)) return 1;
    std::cout << r.frames.size() << " samples (capacity " << r.capacity << ")\n";
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const Frame& f = r.frames[i];
        std::cout << i << ": x=" << Num(f.Xx()) << " y=" << Num(f.Yy()) << " Rx=" << Num(f.Rxx()) << "\n";
    }
    return 0;
}

// The replay is loaded before the output is opened, so an unreadable replay does not truncate an
// existing CSV.
int ToCsv(const char* path, const char* csv) {
    nrbf::ReadResult r;
    if (!Load(path, r)) return 1;
    std::ofstream out(csv, std::ios::binary | std::ios::trunc);
    out << "x,y,Rx\n";
    for (const Frame& f : r.frames) out << Num(f.Xx()) << ',' << Num(f.Yy()) << ',' << Num(f.Rxx()) << '\n';
    // Closing flushes the buffered rows, so a full disk shows up in the stream state tested next.
    // Testing before the close could miss it.
    out.close();
    if (!out) {
        std::cerr << "crestline-replay: cannot write " << csv << "\n";
        return 1;
    }
    std::cout << "wrote " << r.frames.size() << " samples to " << csv << "\n";
    return 0;
}

// Every row is parsed before anything is saved, so a bad line leaves an existing replay at the
// target path as it was.
int FromCsv(const char* csv, const char* path, const char* capacityText) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) {
        std::cerr << "crestline-replay: cannot open " << csv << "\n";
        return 1;
    }
    std::vector<Frame> frames;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string_view l = Trim(line);
        // Blank lines are skipped but still counted, which keeps the line number in error messages
        // equal to the one an editor shows. The header is accepted on the first line only and is
        // optional.
        if (l.empty() || (lineNo == 1 && l == "x,y,Rx")) continue;
        std::string_view field[3];
        int fields = 0;
        // Splits at commas and stops at a fourth field, which is counted but not stored. "1,2"
        // gives 2, "1,2,3" gives 3, and both "1,2,3," and "1,2,3,4,5" give 4, so only exactly
        // three fields pass the check below.
        for (std::size_t start = 0; fields <= 3;) {
            const std::size_t comma = l.find(',', start);
            if (fields < 3) field[fields] = l.substr(start, comma == std::string_view::npos ? l.npos : comma - start);
            ++fields;
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        float v[3];
        const bool good = fields == 3 && ParseFloat(field[0], v[0]) && ParseFloat(field[1], v[1]) &&
                          ParseFloat(field[2], v[2]);
        if (!good) {
            std::cerr << "crestline-replay: " << csv << ":" << lineNo << ": expected three numbers x,y,Rx\n";
            return 1;
        }
        // Tested before adding, so a file with exactly the maximum number of samples is still
        // accepted.
        if (frames.size() >= static_cast<std::size_t>(nrbf::kMaxFrames)) {
            std::cerr << "crestline-replay: " << csv << ": more than " << nrbf::kMaxFrames << " samples\n";
            return 1;
        }
        frames.emplace_back(v[0], v[1], v[2]);
    }
    // getline ends the loop both at the end of the file and on a read failure; without this check
    // a failure would save a shortened run.
    if (in.bad()) {
        std::cerr << "crestline-replay: read error in " << csv << "\n";
        return 1;
    }
    int capacity = nrbf::GrownCapacity(frames.size(), 0);
    if (capacityText) {
        const std::string_view t = capacityText;
        const auto res = std::from_chars(t.data(), t.data() + t.size(), capacity);
        // The whole argument must be a non-negative number that fits an int, so "64k" is refused.
        // It counts as a wrong command line, hence 2 instead of 1.
        if (res.ec != std::errc() || res.ptr != t.data() + t.size() || capacity < 0) {
            std::cerr << "crestline-replay: bad capacity '" << capacityText << "'\n";
            return 2;
        }
    }
    std::string error;
    if (!nrbf::SaveFramesAtomic(path, frames, capacity, &error)) {
        std::cerr << "crestline-replay: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << frames.size() << " samples to " << path << "\n";
    return 0;
}

int Strip(const char* path, const char* png, const char* titleText) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "crestline-replay: " << path << ": no such file\n";
        return 1;
    }
    // The file is read once into memory because both decoders below may need the same bytes.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<game::RunTrace> trace = game::RunTrace::Decode(bytes, error);
    if (!trace) {
        // Not a trace: a body replay, whose samples give the same trace.
        nrbf::ReadResult r = nrbf::ReadFrameList(bytes);
        // The trace decoder's message is still in error here, so the user sees why each of the two
        // formats was rejected.
        if (!r.ok) {
            std::cerr << "crestline-replay: " << path << ": neither a run trace (" << error << ") nor a replay ("
                      << r.error << ")\n";
            return 1;
        }
        // Samples are taken to be one fixed step apart, so the duration is their count times the
        // step: with a step of 0.02 s, 500 samples make 10 s.
        const float step = eng::Time::fixedDeltaTime;
        trace = game::RunTrace::FromFrames(r.frames, step, step * float(r.frames.size()));
    }
    if (trace->empty()) {
        std::cerr << "crestline-replay: " << path << ": the run never moved along the track\n";
        return 1;
    }
    std::string title = titleText ? titleText : "";
    if (title.empty()) {
        // "<level>trace.dat" or "<level>save.dat": the map counts levels from 1.
        const std::string name = std::filesystem::path(path).filename().string();
        // Takes the leading digits of the file name, at most six, so that stoi cannot overflow.
        // "12trace.dat" yields 12 and the title "Level 13"; a name without leading digits yields
        // "Record run".
        std::size_t digits = 0;
        while (digits < name.size() && digits < 6 && name[digits] >= '0' && name[digits] <= '9') ++digits;
        title = digits ? "Level " + std::to_string(std::stoi(name.substr(0, digits)) + 1) : "Record run";
    }
    // Logging is silenced and the video driver chosen before the drawing starts. The final 0
    // passed to setenv keeps a driver already set in the environment.
    eng::Log::SetQuiet(true);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // an off-screen picture needs no display
    if (!game::RunStrip::Save(*trace, title, png, error)) {
        std::cerr << "crestline-replay: cannot write " << png << ": " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << png << " (" << title << ", " << Num(trace->seconds) << " s, " << trace->speeds.size()
              << " stretches of " << Num(trace->binMetres) << " m)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Guarantees that argv[1] and argv[2] exist before they are read below. A known command with
    // the wrong number of arguments falls through to the usage text, like an unknown one.
    if (argc < 3) return Usage();
    const std::string_view cmd = argv[1];
    if (cmd == "info" && argc == 3) return Info(argv[2]);
    if (cmd == "dump" && argc == 3) return Dump(argv[2]);
    if (cmd == "tocsv" && argc == 4) return ToCsv(argv[2], argv[3]);
    if (cmd == "strip" && (argc == 4 || argc == 5)) return Strip(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (cmd == "fromcsv" && (argc == 4 || argc == 5)) return FromCsv(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    return Usage();
}
