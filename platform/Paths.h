#pragma once
#include <filesystem>

namespace eng {

// The app's private persistent data folder (the profile folder): the save
// store, the log and the replay files live there. The app sets it at start.
class Paths {
public:
    static const std::filesystem::path& PersistentData();
    static void SetPersistentData(std::filesystem::path folder);
};

} // namespace eng
