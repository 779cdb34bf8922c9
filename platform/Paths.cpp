#include "platform/Paths.h"

namespace eng {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder = std::filesystem::temp_directory_path();
    return folder;
}
} // namespace

const std::filesystem::path& Paths::PersistentData() { return Folder(); }
void Paths::SetPersistentData(std::filesystem::path folder) { Folder() = std::move(folder); }

} // namespace eng
