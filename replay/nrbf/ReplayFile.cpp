#include "replay/nrbf/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/NrbfFormat.h"

namespace game::nrbf {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string ErrnoText(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Makes the rename itself durable; failure here does not undo the save.
void SyncFolder(const std::filesystem::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool SaveFramesAtomic(const std::filesystem::path& file, std::span<const Frame> frames,
                      int capacity, std::string* error) {
    const std::vector<std::uint8_t> bytes = WriteFrameList(frames, capacity);
    if (bytes.empty()) {
        SetError(error, "too many samples to save (" + std::to_string(frames.size()) + ")");
        return false;
    }
    return SaveBytesAtomic(file, bytes, error);
}

bool SaveBytesAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    // The process id keeps two savers of one file (a tool beside the game)
    // off each other's temporary file.
    std::filesystem::path temp = file;
    temp += "." + std::to_string(::getpid()) + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = ok && std::fflush(out) == 0;
    ok = ok && ::fsync(::fileno(out)) == 0;
    if (!ok) SetError(error, ErrnoText("cannot write", temp));
    if (std::fclose(out) != 0 && ok) {
        SetError(error, ErrnoText("cannot write", temp));
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", file));
        ok = false;
    }
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

ReadResult LoadFrames(const std::filesystem::path& file) {
    ReadResult r;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    if (st.type() == std::filesystem::file_type::not_found) {
        r.ok = true;
        r.exists = false;
        return r;
    }
    if (ec || st.type() != std::filesystem::file_type::regular) {
        r.error = "not a readable file";
        return r;
    }
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        r.error = ErrnoText("cannot open", file);
        return r;
    }
    // The size of the open file decides before a byte is read, so an oversized
    // file costs neither the time nor the memory of reading it.
    struct stat info {};
    if (::fstat(::fileno(in), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        std::fclose(in);
        r.error = "file too large (" + std::to_string(info.st_size) + " bytes)";
        r.offset = kMaxFileBytes;
        return r;
    }
    // The buffer grows with the bytes that actually arrive and stops just past
    // the limit, in case the file grows while it is read.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    bool tooLarge = false;
    for (;;) {
        const std::size_t old = bytes.size();
        const std::size_t room = std::max<std::size_t>(bytes.capacity() - old, 64 * 1024);
        bytes.resize(old + room);
        const std::size_t got = std::fread(bytes.data() + old, 1, room, in);
        bytes.resize(old + got);
        if (bytes.size() > kMaxFileBytes) {
            tooLarge = true;
            break;
        }
        if (got < room) break;
    }
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) {
        r.error = "read error";
        r.offset = bytes.size();
        return r;
    }
    if (tooLarge) {
        r.error = "file too large";
        r.offset = kMaxFileBytes;
        return r;
    }
    return ReadFrameList(bytes);
}

std::string NoReplayWarning(const std::filesystem::path& file, const ReadResult& result) {
    return "Replay file " + file.string() + " holds no replay: " + result.error + " (byte offset " +
           std::to_string(result.offset) + ")";
}

}  // namespace game::nrbf
