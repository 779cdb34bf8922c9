#pragma once
// Small fixtures for the core tests: a scratch folder and a captured log.
#include "platform/Log.h"

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace coretest {

// A fresh folder under the system's temp folder, removed again at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crest-core-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A small RAM disk mounted on a fresh folder, for tests of a full disk or a
// read-only mount; mounting needs root, so callers skip when mounted() is false.
class TmpfsMount {
public:
    explicit TmpfsMount(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = !dir_.path().empty() && ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return dir_.path(); }
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, dir_.path().c_str(), nullptr, flags, nullptr) == 0;
    }
    // Fills the disk up to `leave` free bytes with one file; RemoveFiller()
    // gives the space back.
    void Fill(std::uintmax_t leave) {
        std::ofstream out(filler(), std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        while (std::filesystem::space(dir_.path()).available > leave && out.write(block.data(), block.size())) out.flush();
    }
    void RemoveFiller() {
        std::error_code ec;
        std::filesystem::remove(filler(), ec);
    }

private:
    std::filesystem::path filler() const { return dir_.path() / "filler"; }
    TempDir dir_;
    bool mounted_ = false;
};

// Sends the log to a file for the lifetime of the object.
class LogCapture {
public:
    explicit LogCapture(const std::filesystem::path& folder) : path_(folder / "capture.log") {
        eng::Log::OpenFile(path_);
    }
    ~LogCapture() { eng::Log::CloseFile(); }
    std::string Text() const { return ReadFile(path_); }

private:
    std::filesystem::path path_;
};

} // namespace coretest
