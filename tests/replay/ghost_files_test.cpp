// A level's three replay files and its stored record stay together through
// crashes at any moment of a record finish, and a ghost whose parts disagree
// is not played.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Keys.h"
#include "core/SaveKeys.h"
#include "core/SaveStore.h"
#include "platform/Paths.h"
#include "replay/GhostFiles.h"
#include "replay/nrbf/ReplayFile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 6;
const char* const kSides[] = {"", "F", "B"};

std::vector<game::Frame> Samples(int samples, float tag) {
    std::vector<game::Frame> frames;
    for (int i = 0; i < samples; ++i) frames.emplace_back(float(i), tag, 0.0f);
    return frames;
}

// The record a run of `samples` physics steps would have set.
float RecordOf(int samples) { return float(samples) * 0.02f; }

fs::path Final(const fs::path& dir, const char* side) { return dir / (std::to_string(kLevel) + side + "save.dat"); }

fs::path Staged(const fs::path& dir, const char* side, float record) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(record));
    return fs::path(Final(dir, side).string() + "." + hex + ".new");
}

class GhostFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("crest-ghostfiles-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_ = eng::Paths::PersistentData();
        eng::Paths::SetPersistentData(dir_);
    }
    void TearDown() override {
        core::SaveStore::SetCurrent(nullptr);
        eng::Paths::SetPersistentData(previous_);
        fs::remove_all(dir_);
    }
    // What the next start sees: files settled against the store, then the ghost.
    game::GhostSet NextStart(core::SaveStore& store) {
        game::SettleReplayFiles(dir_, store);
        core::SaveStore::SetCurrent(&store);
        return game::LoadGhostSet(kLevel, true);
    }
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string n = e.path().filename().string();
            if (n.ends_with(".new") || n.ends_with(".tmp")) names.push_back(n);
        }
        return names;
    }
    fs::path dir_;
    fs::path previous_;
};

} // namespace

// Each moment a crash can cut a record finish short, laid out as the files and
// the store it leaves: the next start shows the old record with the old ghost
// or the new record with the new ghost, and nothing half-way.
TEST_F(GhostFiles, CrashAtEachPointOfAFinishLeavesOldOrNew) {
    constexpr int kOld = 100, kNew = 80;
    struct Case {
        const char* moment;
        int staged;     // sides written under their staged names
        bool committed; // the store holds the new record
        int renamed;    // staged files already put in place
        int expect;     // samples of the ghost seen next
    } cases[] = {
        {"writing the first file", 0, false, 0, kOld},
        {"writing the third file", 2, false, 0, kOld},
        {"all written, store not committed", 3, false, 0, kOld},
        {"committed, nothing renamed", 3, true, 0, kNew},
        {"committed, body renamed", 3, true, 1, kNew},
        {"committed, two renamed", 3, true, 2, kNew},
        {"done", 3, true, 3, kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            core::SaveStore store(dir_);
            core::keys::SetRecordTime(kLevel, RecordOf(kOld), store);
            for (const char* side : kSides)
                ASSERT_TRUE(game::nrbf::SaveFramesAtomic(Final(dir_, side), Samples(kOld, 1), 0, nullptr));
            if (c.committed) core::keys::SetRecordTime(kLevel, RecordOf(kNew), store);
        }
        for (int i = 0; i < c.staged; ++i)
            ASSERT_TRUE(game::nrbf::SaveFramesAtomic(Staged(dir_, kSides[i], RecordOf(kNew)), Samples(kNew, 2), 0, nullptr));
        for (int i = 0; i < c.renamed; ++i) fs::rename(Staged(dir_, kSides[i], RecordOf(kNew)), Final(dir_, kSides[i]));
        // A temporary file of a save killed in the middle of its write.
        { std::ofstream(fs::path(Final(dir_, "F").string() + ".4242.tmp")) << "half a replay"; }

        core::SaveStore store(dir_);
        const game::GhostSet ghost = NextStart(store);
        EXPECT_EQ(core::keys::RecordTime(kLevel, store), RecordOf(c.expect));
        ASSERT_EQ(ghost.body.size(), std::size_t(c.expect));
        EXPECT_EQ(ghost.front.size(), std::size_t(c.expect));
        EXPECT_EQ(ghost.back.size(), std::size_t(c.expect));
        EXPECT_EQ(ghost.back.front().y, c.expect == kNew ? 2.0f : 1.0f);
        EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
    }
}

// A ghost is played only as a whole that belongs to the stored record.
TEST_F(GhostFiles, PartsThatDisagreeAreNotPlayed) {
    struct Case {
        const char* what;
        int samples[3]; // body, front, back; 0: no file
        float record;
        bool played;
    } cases[] = {
        {"three agreeing files and their record", {120, 120, 120}, RecordOf(120), true},
        {"a few frames off the record's time", {120, 120, 120}, RecordOf(120) + 0.1f, true},
        {"one wheel holds fewer samples", {120, 120, 119}, RecordOf(120), false},
        {"the back wheel's file is missing", {120, 120, 0}, RecordOf(120), false},
        {"no record is stored", {120, 120, 120}, 0.0f, false},
        {"the record is another run's", {120, 120, 120}, RecordOf(400), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* side : kSides) fs::remove(Final(dir_, side));
        for (int i = 0; i < 3; ++i) {
            if (c.samples[i] > 0) {
                ASSERT_TRUE(game::nrbf::SaveFramesAtomic(Final(dir_, kSides[i]), Samples(c.samples[i], 0), 0, nullptr));
            }
        }
        core::SaveStore store;
        core::keys::SetRecordTime(kLevel, c.record, store);
        const game::GhostSet ghost = NextStart(store);
        EXPECT_EQ(!ghost.empty(), c.played);
        if (c.played) {
            EXPECT_EQ(ghost.body.size(), std::size_t(c.samples[0]));
        }
    }
}

namespace {
constexpr const char* kFinisherFlag = "CREST_GHOST_FINISHER";

// The child's part: record finish after record finish, each faster by one
// sample, through the game's own save path; it prints the number of every
// finish whose frame has ended.
[[noreturn]] void FinishForever(const char* folder) {
    eng::Paths::SetPersistentData(folder);
    core::SaveStore store(folder);
    core::SaveStore::SetCurrent(&store);
    for (int n = 1000;; --n) {
        core::keys::SetRecordTime(kLevel, RecordOf(n), store);
        core::keys::SetGhostCar(kLevel, n % 7, store);
        for (const char* side : kSides) game::SaveReplayFile(kLevel, side, Samples(n, float(n)), 0);
        store.EndFrame();
        std::printf("finished %d\n", n);
        std::fflush(stdout);
    }
}
} // namespace

// The real thing: a process saving record after record is killed at random
// moments; every start after a kill finds a ghost that is the stored record.
TEST_F(GhostFiles, KilledFinisherLeavesAGhostThatMatchesTheRecord) {
    if (const char* folder = std::getenv(kFinisherFlag)) FinishForever(folder);
    std::mt19937 random(20261224);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        std::string self = "/proc/self/exe";
        std::string filter = "--gtest_filter=GhostFiles.KilledFinisherLeavesAGhostThatMatchesTheRecord";
        char* argv[] = {self.data(), filter.data(), nullptr};
        std::vector<std::string> env = {std::string(kFinisherFlag) + "=" + dir_.string()};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Let it finish a few times, then kill it somewhere inside a finish.
        int finishes = 0;
        std::string line;
        for (char c; finishes < 2 + trial % 3 && ::read(out[0], &c, 1) == 1;) {
            if (c != '\n') {
                line += c;
                continue;
            }
            finishes += line.starts_with("finished ");
            line.clear();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the finisher ended by itself";

        core::SaveStore store(dir_);
        const float record = core::keys::RecordTime(kLevel, store);
        ASSERT_GT(record, 0.0f);
        const game::GhostSet ghost = NextStart(store);
        ASSERT_FALSE(ghost.empty()) << "a stored record always has its ghost";
        const int n = int(std::lround(record / 0.02f));
        EXPECT_EQ(ghost.body.size(), std::size_t(n));
        EXPECT_EQ(ghost.back.size(), std::size_t(n));
        EXPECT_EQ(ghost.front.front().y, float(n)) << "the samples are those of the record run";
        EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
        core::SaveStore::SetCurrent(nullptr);
    }
}

// The record run's trace is one of the set: staged with the record it belongs
// to, put in place once the store holds that record, dropped otherwise, and
// read back only while it is the stored record's.
TEST_F(GhostFiles, TheTraceGoesWithTheRecord) {
    auto trace = [](float seconds, std::uint16_t speed) {
        game::RunTrace t;
        t.seconds = seconds;
        t.speeds.assign(50, speed);
        return t;
    };
    const fs::path final = dir_ / (std::to_string(kLevel) + "trace.dat");
    const struct {
        const char* what;
        bool committed;
        std::uint16_t speed;  // of the trace read next; 0: none
    } cases[] = {
        {"store committed the new record", true, 222},
        {"crash before the commit", false, 111},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            core::SaveStore store(dir_);
            core::keys::SetRecordTime(kLevel, 60.0f, store);
            std::vector<std::uint8_t> old = trace(60.0f, 111).Encode();
            ASSERT_TRUE(game::nrbf::SaveBytesAtomic(final, old, nullptr));
            if (c.committed) core::keys::SetRecordTime(kLevel, 50.0f, store);
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(50.0f));
        ASSERT_TRUE(game::nrbf::SaveBytesAtomic(fs::path(final.string() + "." + hex + ".new"), trace(50.0f, 222).Encode(), nullptr));
        { std::ofstream(fs::path(final.string() + ".4242.tmp")) << "half a trace"; }

        core::SaveStore store(dir_);
        NextStart(store);
        EXPECT_TRUE(Leftovers().empty()) << Leftovers().front();
        std::string error;
        const std::optional<game::RunTrace> read = game::LoadRecordTrace(kLevel, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->speeds.front(), c.speed);
    }
    // A trace of another record is not this record's.
    core::SaveStore store(dir_);
    core::SaveStore::SetCurrent(&store);
    core::keys::SetRecordTime(kLevel, 40.0f, store);
    std::string error;
    EXPECT_FALSE(game::LoadRecordTrace(kLevel, error));
    EXPECT_NE(error.find("not the trace of the record"), std::string::npos) << error;
    fs::remove(final);
    EXPECT_FALSE(game::LoadRecordTrace(kLevel, error));
}
