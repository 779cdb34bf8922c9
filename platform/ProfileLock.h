#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Keeps a second running game off a profile folder: an exclusive lock on
// "<folder>/crestline.lock", held for as long as this object lives. The lock
// belongs to the open file, so the system drops it when the process ends,
// however it ends; a file left behind by a killed game locks nothing.
class ProfileLock {
public:
    static constexpr const char* kFileName = "crestline.lock";

    ProfileLock() = default;
    ~ProfileLock() { Release(); }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // False with `error` when another process holds the folder. A folder
    // where the lock file can be neither made nor opened (read-only, full) is
    // let through unlocked: nothing can be written there anyway.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace eng
