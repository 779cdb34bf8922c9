#include <gtest/gtest.h>

#include <csignal>
#include <string>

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
