#include "core/SaveStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace core {
namespace {

constexpr int kSchemaVersion = 1;
// Rows keep their type next to the value: a float that happens to be whole
// must come back as a float, not as an integer.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
// A commit waits this long for another writer (a second instance, a tool)
// before it gives up until the next frame.
constexpr int kBusyTimeoutMs = 50;
// A failing commit is retried every frame; the log hears about it once and
// then every this many failures.
constexpr int kFailureLogInterval = 600;
// Keys and strings above this size are refused at the write. Nothing in the
// game comes near it, and a value too large for SQLite would otherwise make
// every later commit fail with it.
constexpr std::size_t kMaxBytes = std::size_t{1} << 24;
// After each checkpoint the journal is cut back to this size, so the space
// it took while the store was busy goes back to a disk that may be nearly full.
constexpr int kJournalBytesKept = 512 * 1024;

bool refused(std::string_view key, std::size_t valueBytes) {
    if (key.size() <= kMaxBytes && valueBytes <= kMaxBytes) return false;
    eng::Log::Error("save store: refused a write of " + std::to_string(key.size() + valueBytes) +
                    " bytes (key starts \"" + std::string(key.substr(0, 40)) + "\")");
    return true;
}

SaveStore*& currentSlot() {
    static SaveStore* current = nullptr;
    return current;
}

SaveStore& fallbackStore() {
    static SaveStore store;
    return store;
}

// How an attempt to open the file ended.
enum class OpenOutcome {
    Ok,
    Damaged,    // the file's content is unusable: move it aside, start fresh
    Unavailable // the file cannot be reached (rights, lock, I/O): leave it alone
};

OpenOutcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // e.g. a malformed schema
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT: return OpenOutcome::Damaged;
    default: return OpenOutcome::Unavailable;
    }
}

struct OpenError {
    OpenOutcome outcome;
    std::string reason;
};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return std::string(text, n);
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Renames the database and its journal files to "<name>.damaged-<stamp>".
// A journal that cannot be moved is removed: left behind, it would be replayed
// into the fresh database.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path.string() + ".damaged-" + utcStamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(withSuffix(target, "-wal"), ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = withSuffix(path, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(target, suffix), ec);
        if (ec) fs::remove(from, ec);
        if (ec) {
            error = "cannot remove " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

// Steps a prepared statement once and makes it reusable again.
int stepOnce(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::optional<OpenError> checkOk(sqlite3* db, int rc, std::string_view step) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return std::nullopt;
    return OpenError{classify(rc), std::string(step) + ": " + sqlite3_errmsg(db)};
}

// Runs a one-column query and returns its first row as text.
std::optional<OpenError> queryText(sqlite3* db, const char* sql, std::string& out, std::vector<std::string>* rest = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return checkOk(db, rc, sql);
    out.clear();
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string value = text ? reinterpret_cast<const char*>(text) : "";
        if (first) out = std::move(value);
        else if (rest) rest->push_back(std::move(value));
        first = false;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return checkOk(db, rc, sql);
    return std::nullopt;
}

// Checks the prefs table against the layout this code writes.
bool hasExpectedLayout(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) return false;
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column expected[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
    std::size_t count = 0;
    bool ok = true;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (count >= std::size(expected)) {
            ok = false;
            break;
        }
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        const Column& want = expected[count++];
        if (!name || !type || std::string_view(name) != want.name || std::string_view(type) != want.type ||
            sqlite3_column_int(statement, 5) != want.pk)
            ok = false;
    }
    sqlite3_finalize(statement);
    return ok && count == std::size(expected);
}


// The value of one row (key, type, value) as this code writes it; nullopt for
// a row it does not understand.
std::optional<Value> rowValue(sqlite3_stmt* select) {
    const int type = sqlite3_column_int(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(select, 2);
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return Value(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(n));
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return Value(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(select, 2)));
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
        return Value(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        return Value(std::in_place_type<std::string>, text ? text : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    }
    return std::nullopt;
}

std::string rowKey(sqlite3_stmt* select) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
}

// A file name as an SQLite URI path: the characters that mean something in
// a URI are escaped.
std::string uriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

// Opens a store file for reading only. Read-only still needs the journal's
// index next to the file; where that cannot be made (a read-only mount), the
// file is read as it stands, without its journal. `damaged` lets SQLite read
// a file shorter than its header says (the schema setting only changes what
// this connection tolerates; it never writes).
sqlite3* openForReading(const std::filesystem::path& path, bool damaged = false) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = "file:" + uriPath(path) + mode;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            if (damaged) execute(db, "PRAGMA writable_schema=ON");
            std::string count;
            if (!queryText(db, "SELECT count(*) FROM sqlite_master", count)) return db;
        }
        sqlite3_close(db);
    }
    return nullptr;
}

} // namespace

std::string ValueText(const Value& value) {
    char text[64];
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        const auto result = std::to_chars(text, text + sizeof text, *i);
        return std::string(text, result.ptr);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        // Shortest text that reads back to the same float.
        const auto result = std::to_chars(text, text + sizeof text, *f);
        return std::string(text, result.ptr);
    }
    return std::get<std::string>(value);
}

std::string_view ValueTypeName(const Value& value) {
    switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
    }
}

SaveStore::SaveStore() { dirty_.reserve(64); }

SaveStore::SaveStore(const std::filesystem::path& profileDir) : SaveStore() {
    std::error_code ec;
    std::filesystem::create_directories(profileDir, ec);
    if (ec) {
        eng::Log::Error("save store: cannot create profile folder " + profileDir.string() + " (" + ec.message() +
                        "); progress will not be saved this session");
        return;
    }
    path_ = profileDir / std::string(kFileName);
    if (!openFile()) path_.clear();
}

SaveStore::~SaveStore() {
    if (currentSlot() == this) currentSlot() = nullptr;
    commit();
    closeFile();
}

SaveStore& SaveStore::Current() {
    SaveStore* current = currentSlot();
    return current ? *current : fallbackStore();
}

void SaveStore::SetCurrent(SaveStore* store) { currentSlot() = store; }

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second.value);
    return value ? *value : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second.value);
    return value ? *value : defaultValue;
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* value = std::get_if<std::string>(&it->second.value)) return *value;
    return std::string(defaultValue);
}

bool SaveStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SaveStore::markDirty(Map::value_type& item) {
    // An in-memory store has nowhere to write to, so it keeps no list.
    if (!db_ || item.second.dirty) return;
    item.second.dirty = true;
    dirty_.push_back(&item);
}

void SaveStore::SetInt(std::string_view key, std::int32_t value) {
    if (refused(key, 0)) return;
    const auto it = values_.find(key);
    if (it == values_.end()) {
        markDirty(*values_.emplace(std::string(key), Entry{Value(std::in_place_type<std::int32_t>, value)}).first);
        return;
    }
    Value& current = it->second.value;
    if (const auto* old = std::get_if<std::int32_t>(&current); old && *old == value) return;
    current.emplace<std::int32_t>(value);
    markDirty(*it);
}

void SaveStore::SetFloat(std::string_view key, float value) {
    if (refused(key, 0)) return;
    const auto it = values_.find(key);
    if (it == values_.end()) {
        markDirty(*values_.emplace(std::string(key), Entry{Value(std::in_place_type<float>, value)}).first);
        return;
    }
    Value& current = it->second.value;
    // Bitwise, so that -0.0 replaces 0.0 and a NaN is not rewritten every frame.
    if (const auto* old = std::get_if<float>(&current);
        old && std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value))
        return;
    current.emplace<float>(value);
    markDirty(*it);
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    if (refused(key, value.size())) return;
    const auto it = values_.find(key);
    if (it == values_.end()) {
        markDirty(*values_.emplace(std::string(key), Entry{Value(std::in_place_type<std::string>, value)}).first);
        return;
    }
    Value& current = it->second.value;
    if (auto* old = std::get_if<std::string>(&current)) {
        if (*old == value) return;
        old->assign(value); // reuses the string's buffer
    } else {
        current.emplace<std::string>(value);
    }
    markDirty(*it);
}

void SaveStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    if (db_ && !fileEmpty_) pendingDeleteAll_ = true;
}

std::vector<std::pair<std::string, Value>> SaveStore::Snapshot() const {
    std::vector<std::pair<std::string, Value>> items;
    items.reserve(values_.size());
    for (const auto& [key, entry] : values_) items.emplace_back(key, entry.value);
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return items;
}

bool SaveStore::EndFrame() { return commit(); }

bool SaveStore::Flush() {
    if (!db_) return false;
    if (!commit()) return false;
    // With synchronous=NORMAL a commit is safe from a crash of the process but
    // not yet from a power loss; a checkpoint syncs the journal and the file.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        eng::Log::Warning(std::string("save store: checkpoint failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void SaveStore::AfterCommit(std::function<void()> action) {
    if (readOnly_ || !action) return;
    if (!db_ || PendingCount() == 0) {
        action();
        return;
    }
    afterCommit_.push_back(std::move(action));
}

// One transaction with every pending change; the SQLite result of the step
// that ended it.
int SaveStore::writePending() {
    int rc = stepOnce(begin_);
    if (rc == SQLITE_DONE && pendingDeleteAll_) rc = stepOnce(deleteAll_);
    for (std::size_t i = 0; rc == SQLITE_DONE && i < dirty_.size(); ++i) {
        const std::string& key = dirty_[i]->first;
        const Value& value = dirty_[i]->second.value;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* n = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 2, kTypeInt);
            sqlite3_bind_int(upsert_, 3, *n);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // SQLite stores a NaN as NULL; loading turns that back into a NaN.
            sqlite3_bind_int(upsert_, 2, kTypeFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kTypeString);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        rc = stepOnce(upsert_);
    }
    if (rc == SQLITE_DONE) rc = stepOnce(commitStmt_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_)) stepOnce(rollback_);
    return rc;
}

bool SaveStore::commit() {
    if (!db_) return true;
    if (dirty_.empty() && !pendingDeleteAll_) return true;

    int rc = writePending();
    std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR) {
        // Pages of the journal that never reached the file keep their disk
        // space until a checkpoint; on a full disk nothing else frees it, so
        // every later commit would fail as well. Empty it into the file, cut
        // it back and try once more.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = writePending();
        if (rc != SQLITE_DONE) message = sqlite3_errmsg(db_);
    }

    if (rc == SQLITE_DONE) {
        fileEmpty_ = (fileEmpty_ || pendingDeleteAll_) && dirty_.empty();
        for (auto* item : dirty_) item->second.dirty = false;
        dirty_.clear();
        pendingDeleteAll_ = false;
        if (failedCommits_ > 0)
            eng::Log::Info("save store: writing works again after " + std::to_string(failedCommits_) +
                           " failed attempts");
        failedCommits_ = 0;
        // The actions may write again; those writes wait for the next commit.
        std::vector<std::function<void()>> actions;
        actions.swap(afterCommit_);
        for (auto& action : actions) action();
        return true;
    }

    // Nothing of this frame reached the file; the values stay in memory and
    // dirty, and the next frame tries again.
    if (failedCommits_++ % kFailureLogInterval == 0)
        eng::Log::Error("save store: cannot write " + path_.string() + " (" + message + "); " +
                        std::to_string(PendingCount()) + " changes kept in memory, retrying");
    return false;
}

bool SaveStore::openFile() {
    // Opens path_, checks it and loads every row; on failure the connection is
    // closed again and the error says whether the file itself is to blame.
    auto attempt = [this]() -> std::optional<OpenError> {
        int rc = sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK)
            return OpenError{classify(rc), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (sqlite3_db_readonly(db_, "main") == 1) return OpenError{OpenOutcome::Unavailable, "file is read-only"};

        // Checks first: switching the journal mode writes to the file, and a
        // damaged file is to be kept as it was found.
        std::string text;
        std::vector<std::string> problems;
        if (auto error = queryText(db_, "PRAGMA quick_check", text, &problems)) return error;
        if (text != "ok" || !problems.empty()) return OpenError{OpenOutcome::Damaged, "integrity check: " + text};

        std::string version, objects;
        if (auto error = queryText(db_, "PRAGMA user_version", version)) return error;
        if (auto error = queryText(db_, "SELECT count(*) FROM sqlite_master", objects)) return error;
        if (version == "0" && objects == "0") {
            rc = execute(db_, "BEGIN IMMEDIATE;"
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                              " WITHOUT ROWID;"
                              "PRAGMA user_version=1;"
                              "COMMIT;");
            if (rc != SQLITE_OK) {
                auto error = checkOk(db_, rc, "create table");
                execute(db_, "ROLLBACK");
                return error;
            }
        } else if (version != std::to_string(kSchemaVersion) || !hasExpectedLayout(db_)) {
            return OpenError{OpenOutcome::Damaged, "unknown layout (version " + version + ")"};
        }

        if (auto error = queryText(db_, "PRAGMA journal_mode=WAL", text)) return error;
        if (text != "wal")
            eng::Log::Warning("save store: write-ahead journal unavailable, using journal mode " + text);
        // A commit is complete once SQLite has handed it to the OS, which is
        // all a crash of the process needs; Flush() adds the sync.
        if (auto error = checkOk(db_, execute(db_, "PRAGMA synchronous=NORMAL"), "synchronous")) return error;
        const std::string journal = "PRAGMA journal_size_limit=" + std::to_string(kJournalBytesKept);
        if (auto error = checkOk(db_, execute(db_, journal.c_str()), "journal size")) return error;

        const struct {
            sqlite3_stmt** statement;
            const char* sql;
        } statements[] = {
            {&begin_, "BEGIN IMMEDIATE"},
            {&commitStmt_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
            {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
            {&deleteAll_, "DELETE FROM prefs"},
        };
        for (const auto& s : statements) {
            rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
            if (rc != SQLITE_OK) return checkOk(db_, rc, s.sql);
        }

        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
        if (rc != SQLITE_OK) return checkOk(db_, rc, "load");
        int skipped = 0;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            if (std::optional<Value> value = rowValue(select)) values_.insert_or_assign(rowKey(select), Entry{std::move(*value)});
            else ++skipped;
        }
        sqlite3_finalize(select);
        fileEmpty_ = values_.empty() && skipped == 0;
        if (rc != SQLITE_DONE) {
            values_.clear();
            return checkOk(db_, rc, "load");
        }
        if (skipped > 0)
            eng::Log::Warning("save store: " + std::to_string(skipped) + " unreadable entries in " + path_.string() +
                              " ignored");
        return std::nullopt;
    };

    std::optional<std::filesystem::path> damaged;
    for (int tries = 0; tries < 2; ++tries) {
        std::optional<OpenError> error = attempt();
        if (!error) {
            if (damaged) salvage(*damaged);
            return true;
        }
        // Leave a damaged file exactly as it is, journal included.
        if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        closeFile();
        values_.clear();
        if (error->outcome == OpenOutcome::Unavailable && tries == 0 && openReadOnly(error->reason)) return true;
        if (error->outcome == OpenOutcome::Unavailable || tries > 0) {
            eng::Log::Error("save store: cannot open " + path_.string() + " (" + error->reason +
                            "); progress will not be saved this session");
            return false;
        }
        std::string moveError;
        damaged = moveAside(path_, moveError);
        if (!damaged) {
            eng::Log::Error("save store: " + path_.string() + " is damaged (" + error->reason +
                            ") and cannot be moved aside (" + moveError + "); progress will not be saved this session");
            return false;
        }
        eng::Log::Error("save store: " + path_.string() + " is damaged (" + error->reason + "); kept as " +
                        damaged->string() + ", starting a fresh store");
    }
    return false;
}

bool SaveStore::openReadOnly(const std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    sqlite3* db = openForReading(path_);
    if (!db) return false;
    std::string version;
    bool ok = !queryText(db, "PRAGMA user_version", version) && version == std::to_string(kSchemaVersion) &&
              hasExpectedLayout(db);
    sqlite3_stmt* select = nullptr;
    if (ok) ok = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW)
        if (std::optional<Value> value = rowValue(select)) values_.insert_or_assign(rowKey(select), Entry{std::move(*value)});
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (!ok || rc != SQLITE_DONE) {
        values_.clear();
        return false;
    }
    readOnly_ = true;
    eng::Log::Warning("save store: " + path_.string() + " can be read but not written (" + reason +
                      "); the progress in it is shown, but progress will not be saved this session");
    return true;
}

// The size of a database page as the file's header gives it; 0 if the header
// gives none.
std::uintmax_t headerPageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[18] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    const std::uintmax_t size = (std::uintmax_t{header[16]} << 8) | header[17];
    if (size == 1) return 65536;
    return size >= 512 && size <= 32768 && (size & (size - 1)) == 0 ? size : 0;
}

void SaveStore::salvage(const std::filesystem::path& damaged) {
    namespace fs = std::filesystem;
    // A file cut off inside a page would hand out the rows of that page with
    // zeros in place of the missing bytes, so only whole pages are read: from
    // a copy, which leaves the damaged file as it was found.
    std::error_code ec;
    fs::path source = damaged;
    const fs::path copy = withSuffix(damaged, ".whole-pages");
    const std::uintmax_t pageSize = headerPageSize(damaged);
    const std::uintmax_t size = fs::file_size(damaged, ec);
    if (!ec && pageSize > 0 && size % pageSize != 0) {
        fs::copy_file(damaged, copy, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::resize_file(copy, size - size % pageSize, ec);
        if (ec) {
            fs::remove(copy, ec);
            eng::Log::Warning("save store: nothing could be recovered from " + damaged.string());
            return;
        }
        source = copy;
    }
    sqlite3* db = openForReading(source, true);
    if (!db) {
        if (source != damaged) fs::remove(source, ec);
        eng::Log::Warning("save store: nothing could be recovered from " + damaged.string());
        return;
    }
    // The rows lie in key order in one tree. A damaged page ends a scan, so
    // the rows are read from the front and then from the back, up to it.
    std::size_t recovered = 0;
    auto scan = [&](const char* sql, const std::string* after) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &select, nullptr) != SQLITE_OK) return std::optional<std::string>{};
        if (after) sqlite3_bind_text(select, 1, after->data(), static_cast<int>(after->size()), SQLITE_STATIC);
        std::optional<std::string> last;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            std::string key = rowKey(select);
            if (std::optional<Value> value = rowValue(select)) {
                auto [it, added] = values_.insert_or_assign(key, Entry{std::move(*value)});
                if (added) ++recovered;
                markDirty(*it);
            }
            last = std::move(key);
        }
        sqlite3_finalize(select);
        // A scan that reached its end leaves nothing for the other one.
        return rc == SQLITE_DONE ? std::optional<std::string>{} : std::optional<std::string>{last.value_or("")};
    };
    if (const std::optional<std::string> stop = scan("SELECT key, type, value FROM prefs ORDER BY key", nullptr))
        scan("SELECT key, type, value FROM prefs WHERE key > ?1 ORDER BY key DESC", &*stop);
    sqlite3_close(db);
    if (source != damaged) fs::remove(source, ec);
    commit();
    eng::Log::Warning("save store: recovered " + std::to_string(recovered) + " keys from " + damaged.string());
}

void SaveStore::closeFile() {
    for (sqlite3_stmt** statement : {&begin_, &commitStmt_, &rollback_, &upsert_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

} // namespace core
