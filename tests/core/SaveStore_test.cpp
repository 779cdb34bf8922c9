#include "core/Keys.h"
#include "core/SaveStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

using coretest::LogCapture;
using coretest::ReadFile;
using coretest::TempDir;
using coretest::WriteFile;
namespace fs = std::filesystem;

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A second connection to the store's file, as another process would see it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Number of rows with this key, or -1 on error.
    int CountKey(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &s, nullptr) != SQLITE_OK)
            return -1;
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<fs::path> damagedFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.db.damaged-") &&
            !entry.path().filename().string().ends_with("-wal") && !entry.path().filename().string().ends_with("-shm"))
            found.push_back(entry.path());
    return found;
}

TEST(SaveStore, MissingKeysReadDefaults) {
    TempDir dir;
    core::SaveStore memory;
    core::SaveStore file(dir.path());
    ASSERT_TRUE(file.IsPersistent());
    for (core::SaveStore* store : {&memory, &file}) {
        EXPECT_EQ(store->GetInt("Coins"), 0);
        EXPECT_EQ(bits(store->GetFloat("TimeRecordLevel3")), bits(0.0f));
        EXPECT_EQ(store->GetString("PlayerName"), "");
        EXPECT_EQ(store->GetInt("Coins", 7), 7);
        EXPECT_EQ(store->GetFloat("WinE", 2.5f), 2.5f);
        EXPECT_EQ(store->GetString("PlayerName", "Player"), "Player");
        EXPECT_FALSE(store->HasKey("Coins"));
    }
}

TEST(SaveStore, KeyOfAnotherTypeReadsAsMissing) {
    core::SaveStore store;
    store.SetString("Localis", "English");
    store.SetInt("Coins", 250);
    store.SetFloat("TimeRecordLevel0", 41.5f);
    // The integer read of the language name is the case the game relies on.
    EXPECT_EQ(store.GetInt("Localis"), 0);
    EXPECT_EQ(store.GetInt("Localis", 5), 5);
    EXPECT_EQ(store.GetFloat("Localis"), 0.0f);
    EXPECT_EQ(store.GetFloat("Coins"), 0.0f);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");
    EXPECT_EQ(store.GetInt("TimeRecordLevel0"), 0);
    EXPECT_EQ(store.GetString("TimeRecordLevel0"), "");
    EXPECT_EQ(store.GetString("Localis"), "English");
    EXPECT_EQ(store.GetInt("Coins"), 250);
    EXPECT_EQ(store.GetFloat("TimeRecordLevel0"), 41.5f);
}

TEST(SaveStore, HasKeyForEveryType) {
    core::SaveStore store;
    store.SetInt("TintColor3", 0);
    store.SetFloat("Gass2", 0.0f);
    store.SetString("m1mt", "");
    EXPECT_TRUE(store.HasKey("TintColor3"));
    EXPECT_TRUE(store.HasKey("Gass2"));
    EXPECT_TRUE(store.HasKey("m1mt"));
    EXPECT_FALSE(store.HasKey("TintColor4"));
    EXPECT_FALSE(store.HasKey(""));
}

TEST(SaveStore, WriteOfAnotherTypeReplacesTheValue) {
    TempDir dir;
    {
        core::SaveStore store(dir.path());
        store.SetInt("Localis", 1);
        store.EndFrame();
        store.SetString("Localis", "Russian");
        EXPECT_EQ(store.GetInt("Localis", -1), -1);
        EXPECT_EQ(store.GetString("Localis"), "Russian");
        store.EndFrame();
    }
    core::SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.GetString("Localis"), "Russian");
    EXPECT_EQ(reopened.GetInt("Localis", -1), -1);
}

TEST(SaveStore, ValuesSurviveReopenExactly) {
    TempDir dir;
    const float floats[] = {0.1f,
                            -0.0f,
                            83.5f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const std::string strings[] = {"", "English", "Игрок", std::string("a\0b", 3), std::string(5000, 'x')};
    {
        core::SaveStore store(dir.path());
        store.SetInt("IntMin", std::numeric_limits<std::int32_t>::min());
        store.SetInt("IntMax", std::numeric_limits<std::int32_t>::max());
        store.SetInt("Zero", 0);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(core::Key("F", int(i)), floats[i]);
        store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString(core::Key("S", int(i)), strings[i]);
        EXPECT_TRUE(store.EndFrame());
    }
    core::SaveStore store(dir.path());
    EXPECT_EQ(store.GetInt("IntMin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("IntMax"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(store.HasKey("Zero"));
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bits(store.GetFloat(core::Key("F", int(i)), 99.0f)), bits(floats[i])) << "float " << i;
    EXPECT_TRUE(std::isnan(store.GetFloat("NaN")));
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store.GetString(core::Key("S", int(i)), "?"), strings[i]) << "string " << i;
    // A whole float stays a float.
    EXPECT_EQ(store.GetInt(core::Key("F", 2)), 0);
}

TEST(SaveStore, WritesReachTheFileOnlyAtCommit) {
    TempDir dir;
    core::SaveStore store(dir.path());
    RawDb raw(store.FilePath());
    store.SetInt("Coins", 100);
    EXPECT_EQ(store.GetInt("Coins"), 100); // at once for readers
    EXPECT_EQ(raw.CountKey("Coins"), 0);
    EXPECT_EQ(store.PendingCount(), 1u);
    EXPECT_TRUE(store.EndFrame());
    EXPECT_EQ(raw.CountKey("Coins"), 1);
    EXPECT_EQ(store.PendingCount(), 0u);

    store.SetString("PlayerName", "Ann");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.CountKey("PlayerName"), 1);
    // An unchanged value is no change.
    store.SetInt("Coins", 100);
    store.SetString("PlayerName", "Ann");
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_TRUE(store.Flush()); // nothing pending is still a success
}

TEST(SaveStore, DeleteAllEmptiesTheStoreAndTheFile) {
    TempDir dir;
    {
        core::SaveStore store(dir.path());
        store.SetInt("Coins", 500);
        store.SetInt(core::Key("Car", 3), 1);
        store.SetString("m1mt", "DriveDistance");
        store.EndFrame();
        store.DeleteAll();
        EXPECT_EQ(store.GetInt("Coins"), 0);
        EXPECT_FALSE(store.HasKey("m1mt"));
        EXPECT_TRUE(store.Snapshot().empty());
        // Keys written after the delete in the same frame are kept.
        store.SetInt("Level0", 1);
        EXPECT_TRUE(store.Flush());
    }
    core::SaveStore store(dir.path());
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("Car3"));
    EXPECT_FALSE(store.HasKey("m1mt"));
    EXPECT_EQ(store.GetInt("Level0"), 1);
    EXPECT_EQ(store.Snapshot().size(), 1u);
}

TEST(SaveStore, DeleteAllInEveryFrameWritesOnlyWhenThereIsSomethingToDelete) {
    TempDir dir;
    {
        core::SaveStore store(dir.path());
        store.SetInt("Coins", 1);
        store.EndFrame();
    }
    {
        core::SaveStore store(dir.path()); // rows loaded from the file
        store.DeleteAll();
        EXPECT_EQ(store.PendingCount(), 1u);
        EXPECT_TRUE(store.EndFrame());
        store.DeleteAll();
        EXPECT_EQ(store.PendingCount(), 0u);
        store.SetInt("Level0", 1); // written and deleted within one frame
        store.DeleteAll();
        EXPECT_EQ(store.PendingCount(), 0u);
        store.SetInt("Level0", 1);
        EXPECT_TRUE(store.EndFrame());
        store.DeleteAll();
        EXPECT_EQ(store.PendingCount(), 1u);
        EXPECT_TRUE(store.EndFrame());
    }
    EXPECT_TRUE(core::SaveStore(dir.path()).Snapshot().empty());
}

TEST(SaveStore, FailedCommitKeepsValuesAndRetries) {
    TempDir dir;
    LogCapture log(dir.path());
    {
        core::SaveStore store(dir.path());
        store.SetInt("Old", 1);
        ASSERT_TRUE(store.EndFrame());
        RawDb other(store.FilePath());
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK); // another writer holds the file
        store.SetInt("Coins", 42);
        store.DeleteAll();
        store.SetInt("Coins", 43);
        EXPECT_FALSE(store.EndFrame());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.GetInt("Coins"), 43);
        EXPECT_EQ(store.PendingCount(), 2u); // the key and the delete-all
        EXPECT_NE(log.Text().find("[error] save store: cannot write"), std::string::npos) << log.Text();
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        EXPECT_TRUE(store.EndFrame());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    core::SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("Coins"), 43);
    EXPECT_FALSE(reopened.HasKey("Old"));
}

TEST(SaveStore, OversizedWriteIsRefusedAndLosesNothing) {
    TempDir dir;
    LogCapture log(dir.path());
    core::SaveStore store(dir.path());
    store.SetString("PlayerName", "Ann");
    store.SetString("PlayerName", std::string((std::size_t{1} << 24) + 1, 'x'));
    store.SetInt(std::string((std::size_t{1} << 24) + 1, 'k'), 1);
    store.SetInt("Coins", 5);
    EXPECT_EQ(store.GetString("PlayerName"), "Ann");
    EXPECT_TRUE(store.EndFrame());
    EXPECT_EQ(store.Snapshot().size(), 2u);
    EXPECT_NE(log.Text().find("[error] save store: refused a write"), std::string::npos);
}

TEST(SaveStore, SnapshotIsSortedAndTyped) {
    core::SaveStore store;
    store.SetString("b", "text");
    store.SetInt("a", -5);
    store.SetFloat("c", 0.1f);
    store.SetInt("B", 1);
    const auto items = store.Snapshot();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].first, "B");
    EXPECT_EQ(items[1].first, "a");
    EXPECT_EQ(items[2].first, "b");
    EXPECT_EQ(items[3].first, "c");
    EXPECT_EQ(core::ValueText(items[1].second), "-5");
    EXPECT_EQ(core::ValueTypeName(items[1].second), "int");
    EXPECT_EQ(core::ValueText(items[2].second), "text");
    EXPECT_EQ(core::ValueTypeName(items[2].second), "string");
    EXPECT_EQ(core::ValueText(items[3].second), "0.1");
    EXPECT_EQ(core::ValueTypeName(items[3].second), "float");
}

TEST(SaveStore, FloatTextReadsBackExactly) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {83.5f, "83.5"}, {0.1f, "0.1"}, {1.0f / 3.0f, "0.33333334"}, {1e20f, "1e+20"}, {-0.0f, "-0"}, {16777216.0f, "16777216"},
    };
    for (const auto& c : cases) {
        const std::string text = core::ValueText(core::Value(c.value));
        EXPECT_EQ(text, c.text);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(bits(back), bits(c.value)) << text;
    }
}

TEST(SaveStore, CurrentFallsBackToMemoryStore) {
    core::SaveStore::SetCurrent(nullptr);
    core::Prefs().SetInt("Coins", 9); // usable without any profile
    EXPECT_EQ(core::SaveStore::Current().GetInt("Coins"), 9);
    EXPECT_FALSE(core::Prefs().IsPersistent());
    core::SaveStore& fallback = core::Prefs();
    {
        core::SaveStore mine;
        core::SaveStore::SetCurrent(&mine);
        EXPECT_EQ(&core::Prefs(), &mine);
        EXPECT_EQ(core::Prefs().GetInt("Coins"), 0);
    }
    EXPECT_EQ(&core::Prefs(), &fallback); // a destroyed store never stays current
    core::Prefs().DeleteAll();
}

TEST(SaveStore, UnusableProfileFolderRunsInMemory) {
    TempDir dir;
    LogCapture log(dir.path());
    const fs::path notAFolder = dir.path() / "file";
    WriteFile(notAFolder, "x");
    core::SaveStore store(notAFolder / "profile");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Coins", 3);
    EXPECT_EQ(store.GetInt("Coins"), 3);
    EXPECT_TRUE(store.EndFrame());
    EXPECT_FALSE(store.Flush());
    EXPECT_NE(log.Text().find("[error] save store"), std::string::npos);
    EXPECT_EQ(ReadFile(notAFolder), "x");
}

// Ways a prefs.db can be unusable; each is prepared in a profile folder.
struct Damage {
    const char* name;
    void (*make)(const fs::path& dir);
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void makeStoreWithKeys(const fs::path& dir, int count) {
    core::SaveStore store(dir);
    for (int i = 0; i < count; ++i) store.SetString(core::Key("Key", i), std::string(200, char('a' + i % 26)));
    store.Flush();
}

const Damage kDamages[] = {
    {"garbage", [](const fs::path& dir) { WriteFile(dir / "prefs.db", "this is not a database at all\n"); }},
    {"garbage of a page size",
     [](const fs::path& dir) {
         std::string bytes(8192, '\0');
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + 3);
         WriteFile(dir / "prefs.db", bytes);
     }},
    {"wrong columns",
     [](const fs::path& dir) {
         RawDb raw(dir / "prefs.db");
         raw.Exec("CREATE TABLE prefs(name TEXT, amount REAL); PRAGMA user_version=1;");
     }},
    {"other program's database",
     [](const fs::path& dir) {
         RawDb raw(dir / "prefs.db");
         raw.Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('hi');");
     }},
    {"truncated",
     [](const fs::path& dir) {
         makeStoreWithKeys(dir, 200);
         fs::resize_file(dir / "prefs.db", fs::file_size(dir / "prefs.db") / 2);
     }},
    {"overwritten pages",
     [](const fs::path& dir) {
         makeStoreWithKeys(dir, 200);
         std::string bytes = ReadFile(dir / "prefs.db");
         for (std::size_t i = 4096; i < bytes.size() && i < 4096 * 8; ++i) bytes[i] = char(0xA5);
         WriteFile(dir / "prefs.db", bytes);
     }},
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndReplacedByAFreshStore) {
    TempDir dir;
    GetParam().make(dir.path());
    const std::string original = ReadFile(dir.path() / "prefs.db");
    LogCapture log(dir.path());
    {
        core::SaveStore store(dir.path());
        ASSERT_TRUE(store.IsPersistent());
        // Whatever could be salvaged is exactly what was written.
        for (const auto& [key, value] : store.Snapshot()) {
            ASSERT_TRUE(key.starts_with("Key")) << key;
            const int i = std::stoi(key.substr(3));
            EXPECT_EQ(std::get<std::string>(value), std::string(200, char('a' + i % 26))) << key;
        }
        store.SetInt("Coins", 12);
        EXPECT_TRUE(store.Flush());
    }
    const auto aside = damagedFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the damaged file was changed";
    const std::string text = log.Text();
    EXPECT_NE(text.find("[error] save store: "), std::string::npos) << text;
    EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    EXPECT_NE(text.find(aside[0].filename().string()), std::string::npos) << text;
    // The fresh store works like any other.
    core::SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("Coins"), 12);
    EXPECT_EQ(damagedFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST(SaveStore, EmptyFileIsAFreshStoreNotDamage) {
    TempDir dir;
    WriteFile(dir.path() / "prefs.db", "");
    {
        core::SaveStore store(dir.path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Tutorial", 1);
    }
    EXPECT_TRUE(damagedFiles(dir.path()).empty());
    EXPECT_EQ(core::SaveStore(dir.path()).GetInt("Tutorial"), 1);
}

TEST(SaveStore, UnreadableRowIsSkippedAndTheRestKept) {
    TempDir dir;
    {
        core::SaveStore store(dir.path());
        store.SetInt("Coins", 77);
    }
    {
        RawDb raw(dir.path() / "prefs.db");
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('Odd', 9, 'x'), ('Wide', 0, 5000000000)"), SQLITE_OK);
    }
    LogCapture log(dir.path());
    core::SaveStore store(dir.path());
    EXPECT_EQ(store.GetInt("Coins"), 77);
    EXPECT_FALSE(store.HasKey("Odd"));
    EXPECT_FALSE(store.HasKey("Wide"));
    EXPECT_TRUE(damagedFiles(dir.path()).empty());
    EXPECT_NE(log.Text().find("[warning] save store: 2 unreadable entries"), std::string::npos) << log.Text();
}

} // namespace
