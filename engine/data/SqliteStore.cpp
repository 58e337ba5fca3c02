#include "engine/data/SqliteStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the `type` column; the numbers are part of the file format.
enum class ValueType : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";
// Takes the write lock at the start, so that a lock held elsewhere shows before anything is written.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// Side files SQLite keeps next to the database. The journals may hold the damaged file's latest commits,
// so they move aside with it (the pair can then be inspected or recovered together) and never meet the
// fresh file; the shared-memory index is rebuilt from the WAL and can simply go.
constexpr std::array<const char*, 2> kJournalSuffixes = {"-wal", "-journal"};
constexpr const char* kShmSuffix = "-shm";

struct ConnClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Conn = std::unique_ptr<sqlite3, ConnClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // the file is a database, but not one of ours (kv missing its columns, ...)
            return true;
        default:
            return false;
    }
}

// Steps a one-shot statement to its end and leaves it ready for reuse, bindings cleared (so no bound
// pointer outlives the call).
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // Static: the view outlives the statement's use, which always ends in Run's reset.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::string TextColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> buffer{};
    size_t n = std::strftime(buffer.data(), buffer.size(), "%Y%m%dT%H%M%SZ", &tm);
    return std::string(buffer.data(), n);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A name beside `file` that neither it nor its journals use yet.
fs::path FreeAsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, fmt::format(".damaged-{}", UtcStamp()));
    fs::path candidate = base;
    for (int n = 2; n < 1000; ++n) {
        bool taken = Exists(candidate);
        for (const char* suffix : kJournalSuffixes) {
            taken = taken || Exists(WithSuffix(candidate, suffix));
        }
        if (!taken) {
            break;
        }
        candidate = WithSuffix(base, fmt::format("-{}", n));
    }
    return candidate;
}

// Moves a damaged store and its journals to `aside`. A journal that can be neither moved nor deleted
// fails the move, so that it is never read as part of the fresh file.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& error) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : kJournalSuffixes) {
        fs::path journal = WithSuffix(file, suffix);
        if (!Exists(journal)) {
            continue;
        }
        fs::rename(journal, WithSuffix(aside, suffix), ec);
        if (ec && !fs::remove(journal, ec)) {
            error = fmt::format("cannot move {}: {}", journal.string(), ec.message());
            return false;
        }
    }
    fs::remove(WithSuffix(file, kShmSuffix), ec);
    return true;
}

// Rejects a file whose content is damaged or not ours, before anything writes to it, so a damaged file is
// set aside as it was found. Problems of content come back as SQLITE_CORRUPT.
int CheckContent(sqlite3* conn, std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(conn, "PRAGMA quick_check", -1, &raw, nullptr);
    Stmt stmt(raw);
    rc = rc == SQLITE_OK ? sqlite3_step(raw) : rc;
    if (rc != SQLITE_ROW) {
        reason = sqlite3_errmsg(conn);
        return rc;
    }
    if (std::string verdict = TextColumn(raw, 0); verdict != "ok") {
        // The verdict lists every fault, one per line; the first few keep the log line readable.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        reason = fmt::format("integrity check: {}", verdict.substr(0, 160));
        return SQLITE_CORRUPT;
    }

    // An existing kv table must have the three columns, keyed by `key`. No rows: no table yet.
    rc = sqlite3_prepare_v2(conn, "SELECT name, pk FROM pragma_table_info('kv')", -1, &raw, nullptr);
    stmt.reset(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(conn);
        return rc;
    }
    int columns = 0;
    int known = 0;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string name = TextColumn(raw, 0);
        ++columns;
        known += name == "key" || name == "type" || name == "value" ? 1 : 0;
        keyIsPrimary = keyIsPrimary || (name == "key" && sqlite3_column_int(raw, 1) == 1);
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(conn);
        return rc;
    }
    if (columns > 0 && (known != 3 || !keyIsPrimary)) {
        reason = "the kv table has an unexpected shape";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

}  // namespace

struct SqliteStore::Db {
    // Declared before the statements so it is closed after they are finalized.
    Conn conn;
    Stmt upsert;
    Stmt erase;
    Stmt eraseAll;
    Stmt begin;
    Stmt commit;
    Stmt rollback;

    std::string Error() const { return sqlite3_errmsg(conn.get()); }

    int Upsert(std::string_view key, const Value& value) {
        sqlite3_stmt* stmt = upsert.get();
        int rc = BindText(stmt, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            rc = rc == SQLITE_OK ? sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int)) : rc;
            rc = rc == SQLITE_OK ? sqlite3_bind_int(stmt, 3, *i) : rc;
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = rc == SQLITE_OK ? sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float)) : rc;
            rc = rc == SQLITE_OK ? sqlite3_bind_double(stmt, 3, static_cast<double>(*f)) : rc;
        } else {
            rc = rc == SQLITE_OK ? sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String)) : rc;
            rc = rc == SQLITE_OK ? BindText(stmt, 3, std::get<std::string>(value)) : rc;
        }
        return Finish(stmt, rc == SQLITE_OK ? Run(stmt) : rc);
    }
    int Erase(std::string_view key) {
        sqlite3_stmt* stmt = erase.get();
        const int rc = BindText(stmt, 1, key);
        return Finish(stmt, rc == SQLITE_OK ? Run(stmt) : rc);
    }
    // A statement that failed before its step still holds its bindings.
    static int Finish(sqlite3_stmt* stmt, int rc) {
        if (rc != SQLITE_OK) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        return rc;
    }
};

SqliteStore::SqliteStore() = default;

SqliteStore::~SqliteStore() {
    if (db_ == nullptr || !HasUnsavedChanges()) {
        return;
    }
    // The last chance: one more wait for a lock held elsewhere.
    SetLockWait(lockWait_);
    std::string error;
    if (WritePending(error) == SQLITE_OK) {
        Log::Info("store file {}: saved the values kept in memory on closing", file_.string());
        return;
    }
    std::string lost = clearPending_ ? "the clearing of every value" : "";
    for (const auto& [key, change] : pending_) {
        lost += fmt::format("{}'{}'", lost.empty() ? "" : ", ", key);
    }
    Log::Warning("cannot save to {} on closing ({}); lost: {}", file_.string(), error, lost);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                               std::chrono::milliseconds lockWait) {
    // Always hand SQLite an absolute path: this build of SQLite reads names starting with "file:" as
    // URIs, and ":memory:" as no file at all.
    // With no file to write, the store holds its values in memory alone.
    auto inMemory = [] { return std::unique_ptr<SqliteStore>(new SqliteStore()); };
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec || file.empty()) {
        Log::Warning("cannot use store file '{}'; values are kept in memory only", file.string());
        return inMemory();
    }

    auto store = std::unique_ptr<SqliteStore>(new SqliteStore());
    store->lockWait_ = std::max(lockWait, std::chrono::milliseconds(0));
    std::string reason;
    int rc = store->Connect(absolute, reason);
    if (rc != SQLITE_OK && IsDamage(rc)) {
        store->db_.reset();
        store->ForgetAll();
        const fs::path aside = FreeAsideName(absolute);
        std::string error;
        if (!MoveAside(absolute, aside, error)) {
            Log::Warning(
                "store file {} is damaged ({}) and cannot be moved to {} ({}); values are kept in "
                "memory only",
                absolute.string(), reason, aside.string(), error);
            return inMemory();
        }
        Log::Warning("store file {} is damaged ({}); moved it to {} and starting with defaults",
                     absolute.string(), reason, aside.string());
        rc = store->Connect(absolute, reason);
    }
    if (rc != SQLITE_OK) {
        Log::Warning("cannot open store file {} ({}); values are kept in memory only", absolute.string(),
                     reason);
        return inMemory();
    }
    store->file_ = std::move(absolute);
    return store;
}

int SqliteStore::Connect(const std::filesystem::path& file, std::string& reason) {
    db_ = std::make_unique<Db>();
    ForgetAll();
    sqlite3* conn = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_->conn.reset(conn);
    if (rc != SQLITE_OK) {
        // Opening reads no content yet: this is about the folder or the permissions, never damage.
        reason = conn != nullptr ? db_->Error() : sqlite3_errstr(rc);
        return rc == SQLITE_ERROR ? SQLITE_CANTOPEN : rc;
    }
    sqlite3_extended_result_codes(conn, 1);
    // Another copy of the game may hold the file for a moment; wait rather than give up.
    sqlite3_busy_timeout(conn, static_cast<int>(lockWait_.count()));
    // A crafted file must not run code through triggers or views when we write to it.
    sqlite3_db_config(conn, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(conn, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Closing a connection copies the WAL into the file; until the file has passed its checks, that would
    // write into a damaged file (and empty its WAL) before it is set aside.
    sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(conn, "main") == 1) {
        reason = "the file is read-only";
        return SQLITE_READONLY;
    }
    if (rc = CheckContent(conn, reason); rc != SQLITE_OK) {
        return rc;
    }
    sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL with synchronous=FULL: each commit is one append and fsync of the log, and a commit that
    // returned survives both a killed process and a power cut.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
        if (rc = sqlite3_exec(conn, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            reason = db_->Error();
            return rc;
        }
    }
    for (auto [sql, target] : {std::pair{kUpsert, &db_->upsert}, std::pair{kDelete, &db_->erase},
                               std::pair{kDeleteAll, &db_->eraseAll}, std::pair{kBegin, &db_->begin},
                               std::pair{kCommit, &db_->commit}, std::pair{kRollback, &db_->rollback}}) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        target->reset(stmt);
        if (rc != SQLITE_OK) {
            reason = db_->Error();
            return rc;
        }
    }
    return Load(reason);
}

int SqliteStore::Load(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_->conn.get(), kSelectAll, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) {
        reason = db_->Error();
        return rc;
    }
    int ignored = 0;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const int storage = sqlite3_column_type(raw, 2);
        std::optional<Value> value;
        switch (static_cast<ValueType>(sqlite3_column_int(raw, 1))) {
            case ValueType::Int:
                if (sqlite3_int64 v = sqlite3_column_int64(raw, 2); storage == SQLITE_INTEGER &&
                                                                    v >= std::numeric_limits<int>::min() &&
                                                                    v <= std::numeric_limits<int>::max()) {
                    value = static_cast<int>(v);
                }
                break;
            case ValueType::Float:
                if (storage == SQLITE_FLOAT) {
                    value = static_cast<float>(sqlite3_column_double(raw, 2));
                } else if (storage == SQLITE_NULL) {
                    value = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
                }
                break;
            case ValueType::String:
                if (storage == SQLITE_TEXT) {
                    value = TextColumn(raw, 2);
                }
                break;
        }
        // Rows another version may have written (other types, out-of-range numbers) are left alone.
        if (value.has_value() && sqlite3_column_type(raw, 0) != SQLITE_NULL) {
            Preload(TextColumn(raw, 0), std::move(*value));
        } else {
            ++ignored;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = db_->Error();
        return rc;
    }
    if (ignored > 0) {
        Log::Warning("store file {}: ignored {} entries of unknown type",
                     sqlite3_db_filename(db_->conn.get(), "main"), ignored);
    }
    return SQLITE_OK;
}

void SqliteStore::Changed(std::string_view key, const Value* value) {
    if (db_ == nullptr) {
        return;
    }
    // A delete is kept also for a key that was not in memory: the file may hold a row of a type this
    // version ignores.
    pending_.insert_or_assign(std::string(key),
                              value != nullptr ? std::optional<Value>(*value) : std::nullopt);
    Save(value != nullptr ? fmt::format("save '{}'", key) : fmt::format("delete '{}'", key));
}

void SqliteStore::Cleared() {
    if (db_ == nullptr) {
        return;
    }
    pending_.clear();
    clearPending_ = true;
    Save("clear the store");
}

bool SqliteStore::IsUnsaved(std::string_view key) const {
    return pending_.contains(key);
}

void SqliteStore::RetryPending() {
    if (waitingForLock_) {
        Save({});
    }
}

void SqliteStore::Save(std::string_view change) {
    if (db_ == nullptr) {
        return;
    }
    std::string error;
    const int rc = WritePending(error);
    if (rc == SQLITE_OK) {
        if (waitingForLock_) {
            waitingForLock_ = false;
            SetLockWait(lockWait_);
            Log::Info("store file {} is free again: saved the values kept in memory", file_.string());
        }
        return;
    }
    if (IsLock(rc)) {
        if (!waitingForLock_) {
            // Waited once; later writes and retries do not wait, so the game goes on meanwhile.
            waitingForLock_ = true;
            SetLockWait(std::chrono::milliseconds(0));
            Log::Warning(
                "store file {} is locked by another process ({}); values are kept in memory and "
                "saved once it is free",
                file_.string(), error);
        }
        return;
    }
    // Another failure (disk full, ...): no more retries every frame, but later writes and the close try
    // again.
    if (waitingForLock_) {
        waitingForLock_ = false;
        SetLockWait(lockWait_);
    }
    Log::Warning("cannot {} in {}: {}; the values hold in memory and later writes try again",
                 change.empty() ? "save the values kept in memory" : change, file_.string(), error);
}

int SqliteStore::WritePending(std::string& error) {
    if (!HasUnsavedChanges()) {
        return SQLITE_OK;
    }
    int rc = Run(db_->begin.get());
    if (rc != SQLITE_OK) {
        error = db_->Error();
        return rc;
    }
    if (clearPending_) {
        rc = Run(db_->eraseAll.get());
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        rc = it->second.has_value() ? db_->Upsert(it->first, *it->second) : db_->Erase(it->first);
    }
    rc = rc == SQLITE_OK ? Run(db_->commit.get()) : rc;
    if (rc != SQLITE_OK) {
        error = db_->Error();
        if (sqlite3_get_autocommit(db_->conn.get()) == 0) {
            Run(db_->rollback.get());
        }
        return rc;
    }
    pending_.clear();
    clearPending_ = false;
    return SQLITE_OK;
}

void SqliteStore::SetLockWait(std::chrono::milliseconds wait) {
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_->conn.get(), static_cast<int>(wait.count()));
    }
}

}  // namespace engine
