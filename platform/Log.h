#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

// The debug log: information, warnings and errors to standard error and, once a
// profile folder is known, to "crestline.log" inside it. Nothing of it is shown to
// the player.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);

    // Starts (or moves) the log file. A file already at `path` is the previous
    // run's and is kept as "<path>.1" (replacing an older one), so a run that
    // went wrong can still be read after the next start.
    static void OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    // Headless benchmarks silence standard error; the file still gets everything.
    static void SetQuiet(bool quiet);
};

} // namespace eng
