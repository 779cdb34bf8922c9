#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProfileLock.h"
#include "tests/platform/TestScenes.h"

// A profile in use by another process is refused with a message saying so;
// the lock goes with the process, even when it is killed.
TEST(ProfileLock, SecondProcessIsRefusedUntilTheFirstEnds) {
    testing_support::DataDir profile;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::ProfileLock lock;
        std::string error;
        const char held = lock.Acquire(profile.path(), error) ? '1' : '0';
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, '1');

    eng::ProfileLock second;
    std::string error;
    EXPECT_FALSE(second.Acquire(profile.path(), error));
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find("in use by another running game"), std::string::npos) << error;
    EXPECT_NE(error.find(profile.path().string()), std::string::npos) << error;

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(second.Acquire(profile.path(), error)) << error;

    // Within one process too, each holder is a holder of its own.
    eng::ProfileLock third;
    EXPECT_FALSE(third.Acquire(profile.path(), error));
    second.Release();
    EXPECT_TRUE(third.Acquire(profile.path(), error)) << error;
}

// A read-only profile (a read-only mount) cannot hold a new lock file; it
// opens unlocked, since nothing can be written to it, and with an old lock
// file in it the lock still works.
TEST(ProfileLock, ReadOnlyProfileIsLetThrough) {
    testing_support::DataDir folder;
    const std::string dir = folder.path().string();
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a RAM disk here";
    std::string error;
    {
        eng::ProfileLock writer;
        ASSERT_TRUE(writer.Acquire(folder.path(), error)) << error; // leaves crestline.lock behind
    }
    std::filesystem::create_directory(folder.path() / "empty");
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    eng::ProfileLock fresh;
    EXPECT_TRUE(fresh.Acquire(folder.path() / "empty", error)) << error;
    eng::ProfileLock first, second;
    EXPECT_TRUE(first.Acquire(folder.path(), error)) << error;
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(second.Acquire(folder.path(), error));
    first.Release();
    second.Release();
    fresh.Release();
    ::umount2(dir.c_str(), MNT_DETACH);
}
