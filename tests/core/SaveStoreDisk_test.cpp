// The store on a disk that fills up, cannot be written, or hands back a
// damaged file.
#include "core/Keys.h"
#include "core/SaveStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

using coretest::LogCapture;
using coretest::ReadFile;
using coretest::TempDir;
using coretest::TmpfsMount;
namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Frames of play that change a few keys each.
void Play(core::SaveStore& store, int frames, int& failed) {
    for (int i = 0; i < frames; ++i) {
        store.SetInt("Coins", i);
        store.SetString(core::Key("Note", i % 40), std::string(400, char('a' + i % 26)));
        if (!store.EndFrame()) ++failed;
    }
}

std::string StoreValue(int i) { return std::string(200, char('a' + i % 26)) + std::to_string(i); }

} // namespace

// Files may not grow past 256 KiB, far less than the journal reaches between
// two of its automatic checkpoints: every commit must still get through, since
// a failed one empties the journal into the file and tries again.
TEST(SaveStoreDisk, JournalThatCannotGrowIsEmptiedAndTheCommitRetried) {
    TempDir dir;
    core::SaveStore store(dir.path());
    ASSERT_TRUE(store.IsPersistent());
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int failed = 0;
    Play(store, 3000, failed);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(store.PendingCount(), 0u);
    core::SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("Coins"), 2999);
}

// A real small disk: play on it with little room left, then with none, then
// with room again. Nothing written in between may be lost.
TEST(SaveStoreDisk, FullDiskKeepsTheFrameAndSavesItWhenSpaceReturns) {
    TmpfsMount disk(4u << 20);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a RAM disk here (needs root)";
    TempDir logDir;
    LogCapture log(logDir.path());
    const fs::path profile = disk.path() / "profile";
    int failed = 0;
    {
        core::SaveStore store(profile);
        Play(store, 40, failed); // every key once: later frames only change them
        ASSERT_EQ(failed, 0);
    }
    disk.Fill(96 * 1024); // far under the 4 MB the journal used to need
    {
        core::SaveStore store(profile);
        Play(store, 3000, failed);
        EXPECT_EQ(failed, 0) << log.Text();
        EXPECT_EQ(store.PendingCount(), 0u);

        disk.Fill(0);
        const std::string big(1u << 20, 'z'); // more than any space the files may still hold
        store.SetString("Big", big);
        store.SetInt("Coins", 5000);
        EXPECT_FALSE(store.EndFrame());
        EXPECT_FALSE(store.EndFrame()); // still full: still kept
        EXPECT_EQ(store.GetInt("Coins"), 5000);
        EXPECT_EQ(store.PendingCount(), 2u);
        EXPECT_EQ(Count(log.Text(), "[error] save store: cannot write"), 1u) << log.Text();

        disk.RemoveFiller();
        EXPECT_TRUE(store.EndFrame()) << log.Text();
        EXPECT_EQ(store.PendingCount(), 0u);
        store.SetInt("Coins", 5001); // and saving goes on
        EXPECT_TRUE(store.EndFrame());
        EXPECT_NE(log.Text().find("writing works again"), std::string::npos);
    }
    core::SaveStore reopened(profile);
    EXPECT_EQ(reopened.GetInt("Coins"), 5001);
    EXPECT_EQ(reopened.GetString("Big").size(), 1u << 20);
    EXPECT_EQ(reopened.GetString(core::Key("Note", 39)).size(), 400u);
}

// Ways a store with progress in it ends up readable but not writable.
struct Unwritable {
    const char* name;
    bool (*make)(TmpfsMount& disk);
    bool (*undo)(TmpfsMount& disk);
};
void PrintTo(const Unwritable& u, std::ostream* out) { *out << u.name; }

const Unwritable kUnwritable[] = {
    {"ReadOnlyMount", [](TmpfsMount& d) { return d.SetReadOnly(true); }, [](TmpfsMount& d) { return d.SetReadOnly(false); }},
    {"FullDisk", [](TmpfsMount& d) { return d.Fill(0), true; }, [](TmpfsMount& d) { return d.RemoveFiller(), true; }},
};

class UnwritableStore : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableStore, OpensReadOnlyWithTheProgressAndSaysSoOnce) {
    TmpfsMount disk(1u << 20);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a RAM disk here (needs root)";
    const fs::path profile = disk.path() / "profile";
    {
        core::SaveStore store(profile);
        store.SetInt("Coins", 321);
        store.SetString("PlayerName", "Ada");
    }
    const std::string before = ReadFile(profile / "prefs.db");
    ASSERT_TRUE(GetParam().make(disk));
    TempDir logDir;
    LogCapture log(logDir.path());
    {
        core::SaveStore store(profile);
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Coins"), 321);
        EXPECT_EQ(store.GetString("PlayerName"), "Ada");
        store.SetInt("Coins", 400); // play goes on in memory
        EXPECT_EQ(store.GetInt("Coins"), 400);
        for (int i = 0; i < 5; ++i) store.EndFrame();
        store.Flush();
        bool ran = false;
        store.AfterCommit([&] { ran = true; });
        EXPECT_FALSE(ran) << "nothing is committed, so nothing waits for a commit";
    }
    EXPECT_EQ(Count(log.Text(), "progress will not be saved"), 1u) << log.Text();
    ASSERT_TRUE(GetParam().undo(disk));
    EXPECT_EQ(ReadFile(profile / "prefs.db"), before);
    EXPECT_EQ(core::SaveStore(profile).GetInt("Coins"), 321);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableStore, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// One overwritten page in the middle of a store of 3077 keys: the fresh store
// starts with every key the rest of the file still holds.
TEST(SaveStoreDisk, DamagedPageIsSalvagedIntoTheFreshStore) {
    TempDir dir;
    constexpr int kKeys = 3077;
    {
        core::SaveStore store(dir.path());
        for (int i = 0; i < kKeys; ++i) store.SetString(core::Key("Key", i), StoreValue(i));
        ASSERT_TRUE(store.Flush());
    }
    const fs::path file = dir.path() / "prefs.db";
    const std::uintmax_t pages = fs::file_size(file) / 4096;
    ASSERT_GT(pages, 100u);
    {
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, long(4096 * (pages / 2)), SEEK_SET);
        for (int i = 0; i < 4096; ++i) std::fputc(0xA5, f);
        std::fclose(f);
    }
    const std::string damagedBytes = ReadFile(file);
    TempDir logDir;
    LogCapture log(logDir.path());
    std::size_t recovered = 0;
    {
        core::SaveStore store(dir.path());
        ASSERT_TRUE(store.IsPersistent());
        const auto rows = store.Snapshot();
        recovered = rows.size();
        EXPECT_GT(recovered, std::size_t(kKeys - 60)); // one page holds a few dozen rows
        EXPECT_LT(recovered, std::size_t(kKeys));
        for (const auto& [key, value] : rows) {
            const int i = std::stoi(key.substr(3));
            EXPECT_EQ(std::get<std::string>(value), StoreValue(i)) << key;
        }
        EXPECT_TRUE(store.HasKey(core::Key("Key", 0)));
        EXPECT_TRUE(store.HasKey(core::Key("Key", 999))); // the last key in text order
    }
    const std::string text = log.Text();
    EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("recovered " + std::to_string(recovered) + " keys"), std::string::npos) << text;
    // The damaged file is kept as it was, and the salvage was saved.
    std::size_t kept = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            ++kept;
            EXPECT_TRUE(ReadFile(entry.path()) == damagedBytes);
        }
    }
    EXPECT_EQ(kept, 1u);
    EXPECT_EQ(core::SaveStore(dir.path()).Snapshot().size(), recovered);
}
