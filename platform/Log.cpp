#include "platform/Log.h"

#include <cstdio>
#include <system_error>

namespace eng {
namespace {
// The log is one of the engine's own registries: a single sink per process.
struct Sink {
    std::FILE* file = nullptr;
    bool quiet = false;
};
Sink& sink() {
    static Sink s;
    return s;
}
const char* levelName(Log::Level level) {
    switch (level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(Level level, std::string_view message) {
    Sink& s = sink();
    if (!s.quiet || level == Level::Error)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
        std::fflush(s.file);
    }
}

void Log::OpenFile(const std::filesystem::path& path) {
    CloseFile();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::path previous = path;
        previous += ".1";
        std::filesystem::rename(path, previous, ec);
    }
    sink().file = std::fopen(path.string().c_str(), "w");
}

void Log::CloseFile() {
    if (sink().file) std::fclose(sink().file);
    sink().file = nullptr;
}

void Log::SetQuiet(bool quiet) { sink().quiet = quiet; }

} // namespace eng
