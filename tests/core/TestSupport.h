#pragma once
// Small fixtures for the core tests: a scratch folder and a captured log.
#include "platform/Log.h"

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
