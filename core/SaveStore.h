#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace core {

// A stored value: 32-bit integer, 32-bit float or string.
using Value = std::variant<std::int32_t, float, std::string>;

// Value as text for dumps: integers in decimal, floats in the shortest form
// that reads back to the same float ("83.5", "0.1", "1e+20", "nan", "inf"),
// strings as they are.
std::string ValueText(const Value& value);
// "int", "float" or "string".
std::string_view ValueTypeName(const Value& value);

// The save store: every piece of player progress, purchase and setting, as a
// map from string keys to values.
//
// Reads and writes only touch an in-memory map, so they are cheap enough for
// any frame. A missing key reads as the type's default (0, 0.0f, ""), or the
// default the caller passes; a key that holds another type reads as missing.
// Changed keys are remembered and committed to <profile>/prefs.db (SQLite, WAL
// journal) in one transaction by EndFrame(), which the engine calls after every
// frame, and by Flush(). A killed process therefore loses at most the writes of
// the frame in progress; a commit is all or nothing, so no value is ever torn.
//
// A file that cannot be read as the store (not a database, damaged, unknown
// schema) is renamed to "prefs.db.damaged-<UTC time>", reported to the log
// and replaced by a fresh store that starts with every row still readable from
// it. A file that can be read but not written (read-only folder or mount, disk
// full) is loaded read-only: the progress shows, nothing is saved, and the log
// says so once. A commit that fails is logged and retried at the next
// EndFrame(), after the journal has been emptied into the file (a full disk
// otherwise stays full of journal); the values stay readable meanwhile.
//
// Game-thread only.
class SaveStore {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    // A store that lives in memory only (tests, tools, or a profile that could
    // not be opened).
    SaveStore();
    // Opens or creates <profileDir>/prefs.db; creates the folder if needed. A
    // file that can only be read is loaded read-only (see IsReadOnly()); if it
    // cannot be used at all (no file can be made, file locked), the store runs
    // in memory only and the error is logged; see IsPersistent().
    explicit SaveStore(const std::filesystem::path& profileDir);
    // Commits what is pending. If this is the current store, the in-memory
    // fallback becomes current again.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A write replaces the key's value whatever its type was. A key or
    // string over 16 MiB is refused with a logged error; the old value stays.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // True if the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteAll();

    // Commits the pending writes (end of every frame; free when nothing
    // changed). Returns false if they could not be written; they stay pending
    // and are tried again next time.
    bool EndFrame();
    // Commits the pending writes and checkpoints the journal into the database
    // file with a sync, so the explicit flush points survive a power loss too.
    // False if anything is still unwritten, and always for an in-memory store.
    bool Flush();

    // Runs `action` once every write made so far is committed: at once for an
    // in-memory store or when nothing is pending, otherwise after the next
    // commit that succeeds. Files that must not be newer than the store (the
    // replay files of a record) are put in place this way. A read-only store
    // never commits, so the action is dropped; so is one still waiting when
    // the store closes with writes that could not be made.
    void AfterCommit(std::function<void()> action);

    // Every key and value, sorted by key (for the `prefs dump` command).
    std::vector<std::pair<std::string, Value>> Snapshot() const;

    bool IsPersistent() const { return db_ != nullptr; }
    // The profile's file could be read but not written: its values are here,
    // and nothing will be saved.
    bool IsReadOnly() const { return readOnly_; }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return path_; }
    // Keys changed since the last successful commit (a delete-all counts as one).
    std::size_t PendingCount() const { return dirty_.size() + (pendingDeleteAll_ ? 1 : 0); }

    // The process's store, as game code reaches it. The app sets it after
    // opening the profile; until then (and in tests that never open one) it
    // is an in-memory store, so game code can always read and write.
    static SaveStore& Current();
    // nullptr returns to the in-memory fallback. The store must outlive its
    // time as the current one (its destructor resets this itself).
    static void SetCurrent(SaveStore* store);

private:
    struct Entry {
        Value value;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    void markDirty(Map::value_type& item);
    bool commit();
    int writePending();
    bool openFile();
    bool openReadOnly(const std::string& reason);
    void salvage(const std::filesystem::path& damaged);
    void closeFile();

    Map values_;
    // Map nodes are stable until erased, and only DeleteAll() erases, so the
    // dirty list can point into the map; it keeps its capacity between frames.
    std::vector<Map::value_type*> dirty_;
    bool pendingDeleteAll_ = false;
    // The file held no rows after the last commit, so a delete-all has
    // nothing to write (the reset object deletes all in every frame).
    bool fileEmpty_ = false;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    int failedCommits_ = 0;
    bool readOnly_ = false;
    std::vector<std::function<void()>> afterCommit_;
};

// Short form for game code: core::Prefs().GetInt("Coins").
inline SaveStore& Prefs() { return SaveStore::Current(); }

} // namespace core
