// On a machine without a sound device the game says once that sound is off,
// and the sound libraries below it say nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/AudioDevice.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "CREST_QUIET_SOUND_CHILD";
constexpr int kDeviceFound = 3;

// The child's part: open the sound device the way the game does and report.
// It runs in a fresh process because the sound library picks its back-end
// once per process.
[[noreturn]] void OpenAsTheGameDoes() {
    eng::AudioDevice device;
    device.Open(eng::AudioDeviceConfig{});
    std::fflush(stderr);
    std::_Exit(device.UsesOpenAL() ? kDeviceFound : 0);
}

} // namespace

TEST(QuietSound, NoSoundDeviceGivesOneLineAndNoLibraryNoise) {
    if (std::getenv(kChildFlag)) OpenAsTheGameDoes();

    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_addclose(&actions, err[1]);
    // The ALSA back-end is the one that complains when there is no card; the
    // tests' usual null driver would hide the noise.
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=QuietSound.NoSoundDeviceGivesOneLineAndNoLibraryNoise";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env = {std::string(kChildFlag) + "=1", "ALSOFT_DRIVERS=alsa"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("ALSOFT_") && !entry.starts_with("CRESTLINE_NO_AUDIO=")) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    ASSERT_EQ(spawned, 0);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    if (WEXITSTATUS(status) == kDeviceFound) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(said, "[warning] Sound is off: no sound device could be opened\n");
}
