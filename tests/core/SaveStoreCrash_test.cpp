// A writer process is killed with SIGKILL at random moments; every frame it
// reported as complete must be in the store afterwards, and nothing torn.
#include "core/Keys.h"
#include "core/SaveStore.h"
#include "StoreWriterData.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The running writer, with the read end of its standard output.
class Writer {
public:
    explicit Writer(const fs::path& profile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string program = CREST_STORE_WRITER;
        std::string dir = profile.string();
        char* argv[] = {program.data(), dir.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        Kill();
        if (out_ >= 0) close(out_);
    }
    bool Started() const { return pid_ > 0 && out_ >= 0; }

    // Reads reported frame numbers until `count` more have come; false if the
    // writer ended first.
    bool ReadFrames(int count) {
        while (count > 0) {
            const ssize_t n = read(out_, buffer_, sizeof buffer_);
            if (n <= 0) return false;
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer_[i] == '\n') {
                    lastReported_ = std::stoi(line_);
                    line_.clear();
                    --count;
                } else {
                    line_ += buffer_[i];
                }
            }
        }
        return true;
    }

    // SIGKILL and reap; returns true if the signal is what ended it.
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    int LastReported() const { return lastReported_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    char buffer_[4096];
    std::string line_;
    int lastReported_ = 0;
};

// Checks the store against what the writer writes in frames 1..Frame.
void expectCompleteFrames(const fs::path& profile, int atLeast) {
    core::SaveStore store(profile);
    ASSERT_TRUE(store.IsPersistent());
    const int frame = store.GetInt("Frame");
    EXPECT_GE(frame, atLeast);
    int wrong = 0;
    for (int n = 1; n <= frame && wrong < 5; ++n) {
        const bool ok = store.GetInt(core::Key("K", n)) == n &&
                        store.GetFloat(core::Key("F", n)) == static_cast<float>(n) * 0.5f &&
                        store.GetString(core::Key("S", n)) == storetest::SmallText(n);
        if (!ok) ADD_FAILURE() << "frame " << n << " of " << frame << " incomplete";
        wrong += ok ? 0 : 1;
    }
    EXPECT_FALSE(store.HasKey(core::Key("K", frame + 1))) << "a frame after " << frame << " partly stored";
    if (frame > 0) {
        EXPECT_EQ(store.GetString("Big"), storetest::BigText(frame)) << "torn value";
    }
    for (int slot = 0; slot < storetest::kSlots; ++slot) {
        // The latest frame n <= Frame with n % kSlots == slot.
        int latest = frame - ((frame - slot) % storetest::kSlots + storetest::kSlots) % storetest::kSlots;
        if (latest >= 1) {
            EXPECT_EQ(store.GetInt(core::Key("Slot", slot)), latest) << "slot " << slot;
        }
    }
    for (const auto& entry : fs::directory_iterator(profile))
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.damaged")) << entry.path();
}

TEST(SaveStoreCrash, KilledWriterLosesAtMostTheFrameInProgress) {
    coretest::TempDir dir;
    const fs::path profile = dir.path() / "profile";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int reported = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(profile);
        ASSERT_TRUE(writer.Started()) << CREST_STORE_WRITER;
        // Round 0 kills the writer while it opens and creates the store.
        const int frames = round == 0 ? 0 : std::uniform_int_distribution<int>(1, 400)(random);
        ASSERT_TRUE(writer.ReadFrames(frames)) << "writer ended on its own";
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ASSERT_TRUE(writer.Kill());
        if (frames > 0) reported = writer.LastReported();
        expectCompleteFrames(profile, reported);
        if (HasFailure()) return;
    }
}

} // namespace
