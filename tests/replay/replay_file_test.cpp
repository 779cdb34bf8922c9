/*
 * Checks saving and loading of replay files on a real file system. A save must either replace the
 * whole file or leave the old bytes as they were, with no temporary file behind, and a load must
 * tell a missing file from an unusable one. The fixture gives each test its own folder, and the
 * failure tests provoke real system errors in it, then compare the file byte by byte with a copy
 * taken before.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ReplayBytes.h"
#include "replay/nrbf/FrameListWriter.h"
#include "replay/nrbf/NrbfFormat.h"
#include "replay/nrbf/ReplayFile.h"

namespace fs = std::filesystem;
using game::Frame;
using game::nrbf::LoadFrames;
using game::nrbf::SaveFramesAtomic;
using replay_test::SameBits;

namespace {

class ReplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel processes and the tests of one process
        // out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("crest_replay_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The read-only test takes the write permission away, and without it the folder's entries
        // could not be deleted. This also runs after a skipped or failed test.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    // A file that cannot be opened gives an empty vector, not an error.
    static std::vector<char> Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // True only if the folder holds exactly one entry and it is p, so a forgotten temporary file
    // makes it false.
    bool OnlyFileIs(const fs::path& p) const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path());
        return names.size() == 1 && names[0] == p;
    }

    fs::path dir_;
    // The two runs differ in length and in every value, so a mix of them cannot pass for either.
    const std::vector<Frame> oldRun_ = {{1, 2, 3}, {4, 5, 6}};
    const std::vector<Frame> newRun_ = {{7, 8, 9}, {10, 11, 12}, {13, 14, 15}};
};

}  // namespace

// A level without a replay is a normal state: ok stays true, and only exists tells it from a file
// that was read.
TEST_F(ReplayFileTest, MissingFileIsAnEmptyReplay) {
    const auto r = LoadFrames(dir_ / "12save.dat");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.exists);
    EXPECT_TRUE(r.frames.empty());
}

TEST_F(ReplayFileTest, SaveReplacesTheFileWhole) {
    const fs::path file = dir_ / "12save.dat";
    std::string error;
    ASSERT_TRUE(SaveFramesAtomic(file, newRun_, 10000, &error)) << error;
    // The shorter run goes over the longer one, so a tail left from the first save would show. The
    // capacity must change from 10000 to 4 as well.
    ASSERT_TRUE(SaveFramesAtomic(file, oldRun_, 4, &error)) << error;
    const auto r = LoadFrames(file);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.exists);
    EXPECT_TRUE(SameBits(r.frames, oldRun_));
    EXPECT_EQ(r.capacity, 4);
    EXPECT_TRUE(OnlyFileIs(file));  // no temporary file left behind
}

TEST_F(ReplayFileTest, FailedSavesLeaveTheOldReplay) {
    const fs::path file = dir_ / "3Fsave.dat";
    std::string error;
    ASSERT_TRUE(SaveFramesAtomic(file, oldRun_, 4, &error)) << error;
    const std::vector<char> before = Contents(file);

    // The temporary file cannot be created.
    const fs::path temp = dir_ / ("3Fsave.dat." + std::to_string(::getpid()) + ".tmp");
    // A folder under the very name the save uses for its temporary file makes opening that file
    // fail.
    fs::create_directory(temp);
    error.clear();
    EXPECT_FALSE(SaveFramesAtomic(file, newRun_, 4, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(file), before);
    // Cleared away so that the next save gets as far as writing.
    fs::remove(temp);

    // The disk fills up in the middle of the write.
    std::signal(SIGXFSZ, SIG_IGN);
    // A write beyond the file size limit raises SIGXFSZ, which ends the process by default. With
    // the signal ignored, the write returns an error instead, much like a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges may raise that one
    // again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    // The result is kept and checked later, so that the limit is lifted before a failed check has
    // to write its report.
    const bool saved_ok = SaveFramesAtomic(file, newRun_, 10000, &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved_ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(file), before);
    EXPECT_TRUE(OnlyFileIs(file));

    // Too many samples to write a readable file.
    std::vector<Frame> huge(static_cast<std::size_t>(game::nrbf::kMaxFrames) + 1);
    EXPECT_FALSE(SaveFramesAtomic(file, huge, 0, &error));
    EXPECT_EQ(Contents(file), before);

    const auto r = LoadFrames(file);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(SameBits(r.frames, oldRun_));
}

TEST_F(ReplayFileTest, SaveIntoReadOnlyFolderFailsCleanly) {
    const fs::path file = dir_ / "5Bsave.dat";
    ASSERT_TRUE(SaveFramesAtomic(file, oldRun_, 4, nullptr));
    const std::vector<char> before = Contents(file);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write in spite of the folder's mode, and then the save would succeed.
    if (::access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder permissions";
    std::string error;
    EXPECT_FALSE(SaveFramesAtomic(file, newRun_, 4, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(file), before);
}

TEST_F(ReplayFileTest, DamagedFileIsNoReplayWithAnOffset) {
    const fs::path file = dir_ / "7save.dat";
    std::vector<std::uint8_t> bytes = replay_test::HandMadeFixture();
    bytes.resize(200);
    {
        // The inner scope closes the stream, so all 200 bytes are in the file before it is loaded.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto r = LoadFrames(file);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.offset, 98u);  // the list name claims more bytes than are left
    const std::string warning = game::nrbf::NoReplayWarning(file, r);
    EXPECT_NE(warning.find("7save.dat"), std::string::npos) << warning;
    EXPECT_NE(warning.find("98"), std::string::npos) << warning;
}

TEST_F(ReplayFileTest, FolderInPlaceOfTheFileIsNoReplay) {
    fs::create_directory(dir_ / "9save.dat");
    const auto r = LoadFrames(dir_ / "9save.dat");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.exists);
    std::string error;
    EXPECT_FALSE(SaveFramesAtomic(dir_ / "9save.dat", oldRun_, 4, &error));
    // A file cannot be renamed over a folder, and the failed save has to take its temporary file
    // away again.
    EXPECT_FALSE(fs::exists(dir_ / ("9save.dat." + std::to_string(::getpid()) + ".tmp")));
}

namespace {
// Bytes this process has read through read() so far (Linux).
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    // Reached when the file is missing or has no such entry; the caller then skips its test.
    return -1;
}
}  // namespace

// The size decides before anything is read: a sparse file one byte over the
// limit is refused without reading its 64 MB.
TEST_F(ReplayFileTest, OversizedFileIsRefusedBeforeItIsRead) {
    const fs::path file = dir_ / "8save.dat";
    std::ofstream(file).close();
    // Growing the empty file leaves a hole, so the size is over the limit while hardly any disk
    // space is used.
    fs::resize_file(file, game::nrbf::kMaxFileBytes + 1);
    const long long before = BytesRead();
    if (before < 0) GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    const auto r = LoadFrames(file);
    const long long read = BytesRead() - before;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.exists);
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
    // The slack of 1 MiB covers the reads of /proc/self/io itself, which are counted too.
    EXPECT_LT(read, 1 << 20) << "bytes read before the file was refused";
}
