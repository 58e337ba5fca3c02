/*
 * Tests the key-value store in memory and on an SQLite file: typed reads and writes, exact values
 * after reopening, damaged files, places that cannot be written, and a file locked by another
 * connection. The basic tests run once for each kind of store, and the others go mainly through
 * SqliteStore::Open. Helpers reach the file behind the store's back, as raw bytes or through
 * SQLite connections of their own, to prepare a state or to see what was really written.
 * LogCapture shows how often the store complained and what it named.
 */
#include "engine/data/SqliteStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/data/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file without the store, creating the file if need be, to build contents the
// store itself would not write. A failed ASSERT leaves only this function, not the test that
// called it.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// Files the store set aside next to `file` (journals that moved with them not counted).
std::vector<fs::path> Asides(const fs::path& file) {
    std::vector<fs::path> out;
    const std::string prefix = fmt::format("{}.damaged-", file.filename().string());
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-journal")) {
            out.push_back(entry.path());
        }
    }
    return out;
}

// Counts errors as well as warnings, as it takes every level from Warning upwards.
size_t Warnings(const LogCapture& log) {
    size_t n = 0;
    for (const LogCapture::Line& line : log.Lines()) {
        n += line.level >= LogLevel::Warning ? 1 : 0;
    }
    return n;
}

// Everything but persistence must behave the same in memory and on file.
class StoreBasics : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        store_ = GetParam() ? SqliteStore::Open(tmp_ / "store.db") : KeyValueStore::OpenInMemory();
        // A store that cannot use its file falls back to memory, so without this check the File
        // variant could pass while testing the in-memory store twice.
        ASSERT_EQ(store_->IsPersistent(), GetParam());
    }
    // Declared before `store_` and so destroyed after it: the store closes its file while the
    // folder object still exists.
    test::TempDir tmp_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreBasics, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->HasKey("coins"));
    EXPECT_EQ(store_->GetInt("coins"), 0);
    // The default handed out by the read before was not stored, or this would give 0.
    EXPECT_EQ(store_->GetInt("coins", 7), 7);
    EXPECT_EQ(store_->GetFloat("volume"), 0.0f);
    EXPECT_EQ(store_->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store_->GetString("name"), "");
    EXPECT_EQ(store_->GetString("name", "Mia"), "Mia");
}

TEST_P(StoreBasics, AKeyHoldsOneValueOfOneTypeAndCaseMatters) {
    store_->SetInt("coins", 12);
    store_->SetFloat("volume", 0.25f);
    store_->SetString("name", "Mia");
    EXPECT_EQ(store_->GetInt("coins"), 12);
    EXPECT_EQ(store_->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store_->GetString("name"), "Mia");

    // Reading as another type gives the default, not a conversion.
    EXPECT_EQ(store_->GetFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("coins", "none"), "none");
    EXPECT_EQ(store_->GetInt("volume", -1), -1);
    EXPECT_EQ(store_->GetInt("name", -1), -1);

    // Writing another type replaces the entry, so the old number can no longer be read under this
    // key.
    store_->SetString("coins", "many");
    EXPECT_EQ(store_->GetInt("coins", -1), -1);
    EXPECT_EQ(store_->GetString("coins"), "many");

    store_->SetInt("Level", 3);
    EXPECT_FALSE(store_->HasKey("level"));
    store_->SetInt("level", 4);
    EXPECT_EQ(store_->GetInt("Level"), 3);
    EXPECT_EQ(store_->GetInt("level"), 4);
}

TEST_P(StoreBasics, DeleteKeyAndDeleteAll) {
    store_->SetInt("a", 1);
    store_->SetString("b", "x");
    store_->DeleteKey("a");
    // Deleting a key that was never set does nothing.
    store_->DeleteKey("never-set");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetInt("a", -1), -1);
    EXPECT_TRUE(store_->HasKey("b"));
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("b"));
    store_->SetInt("a", 2);
    EXPECT_EQ(store_->GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(, StoreBasics, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

TEST(KeyValueStore, ValuesSurviveReopeningExactly) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    // The smallest positive float, which becomes 0 if it is rounded or flushed on the way to the
    // file.
    const float denormal = std::numeric_limits<float>::denorm_min();
    // Pasted into an SQL statement, this text would end the string literal and drop the table. It
    // serves as key and as value, and must come back unchanged.
    const std::string injection = "x'); DROP TABLE kv; --";
    {
        // The block closes this store before the next one opens, so the values read below come
        // from the file.
        auto store = SqliteStore::Open(file);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("tiny", denormal);
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("zero", 0.0f);
        // 0.0f == -0.0f holds, so a store that skips writes of equal values by that comparison
        // would lose this one. The signbit check after reopening tells the two apart.
        store->SetFloat("zero", -0.0f);  // equal to 0 but not the same value
        store->SetString("empty", "");
        // The s suffix keeps all three bytes; a plain literal would end at the zero byte.
        store->SetString("nul", "a\0b"s);
        store->SetString("中文", "刷牙 🦷");
        store->SetString(injection, injection);
        store->SetInt("back", 1);
        store->SetInt("back", 2);
        // Back to the first value after a change: if this write were skipped as nothing new, the
        // file would keep 2.
        store->SetInt("back", 1);
        store->SetInt("gone", 5);
        store->DeleteKey("gone");
    }
    LogCapture log;
    auto store = SqliteStore::Open(file);
    EXPECT_EQ(Warnings(log), 0u);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->GetFloat("tiny"), denormal);
    EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // The default is an ordinary number, so an entry lost on the way to the file would fail here.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_TRUE(std::signbit(store->GetFloat("zero", 1.0f)));
    // An empty string is a stored value, not an absent key.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul"), "a\0b"s);
    EXPECT_EQ(store->GetString("中文"), "刷牙 🦷");
    EXPECT_EQ(store->GetString(injection), injection);
    EXPECT_EQ(store->GetInt("back"), 1);
    EXPECT_FALSE(store->HasKey("gone"));

    store->DeleteAll();
    // The new store opens before the assignment destroys the old one, so DeleteAll must have
    // reached the file without waiting for the close.
    store = SqliteStore::Open(file);
    EXPECT_FALSE(store->HasKey("min"));
}

// Each case leaves a damaged file at `file`, possibly with a journal beside it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

// Writes a healthy store for the damage cases to spoil. "score" is the entry that must be gone
// once a fresh store has started, and `entries` adds bulk: 200 values of 100 characters are 20000
// bytes, enough for several pages of 4096.
void WriteGoodStore(const fs::path& file, int entries) {
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("score", 7);
    for (int i = 0; i < entries; ++i) {
        store->SetString(fmt::format("entry{}", i), std::string(100, 'a' + i % 26));
    }
}

const DamageCase kDamageCases[] = {
    {"truncated to a few bytes",
     [](const fs::path& file) {
         WriteGoodStore(file, 0);
         // Ten bytes do not even hold the 16-byte text that starts an SQLite file.
         fs::resize_file(file, 10);
     }},
    {"4 KiB of zeros", [](const fs::path& file) { WriteBytes(file, std::string(4096, '\0')); }},
    {"random garbage",
     [](const fs::path& file) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 rng(42);
         std::string bytes(16384, '\0');
         for (char& c : bytes) {
             c = static_cast<char>(rng());
         }
         WriteBytes(file, bytes);
     }},
    {"a text file", [](const fs::path& file) { WriteBytes(file, "score=7\nname=Mia\n"); }},
    {"a database of another shape",
     [](const fs::path& file) { RawSql(file, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);"); }},
    {"a damaged page inside",
     [](const fs::path& file) {
         WriteGoodStore(file, 200);
         std::string bytes = ReadBytes(file);
         // Makes sure that the page overwritten next exists and is not the last one.
         ASSERT_GT(bytes.size(), 3u * 4096u);
         // Bytes 4096 to 8191 are the second page. The file's header, in the first, stays intact,
         // so the file still looks like a database until its contents are read.
         std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xa5');
         WriteBytes(file, bytes);
     }},
    {"garbage with a WAL beside it",
     [](const fs::path& file) {
         // A WAL holding one later commit of a good store (not its first page), as a crash leaves it.
         WriteGoodStore(file, 200);
         fs::path wal = file;
         wal += "-wal";
         std::string walBytes;
         {
             auto store = SqliteStore::Open(file);
             store->SetString("entry150", std::string(100, 'z'));
             // The WAL has to be read while the store is open, because SQLite folds it into the
             // database and deletes it when the last connection closes.
             walBytes = ReadBytes(wal);
         }
         ASSERT_FALSE(walBytes.empty());
         WriteBytes(file, "score=7\n");
         WriteBytes(wal, walBytes);
     }},
};

TEST(KeyValueStore, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        const fs::path file = tmp / "store.db";
        c.damage(file);
        // Taken before the store opens, as Open moves the damaged file away and puts a new one in
        // its place.
        const std::string damaged = ReadBytes(file);
        fs::path wal = file;
        wal += "-wal";
        const std::string damagedWal = fs::exists(wal) ? ReadBytes(wal) : "";

        LogCapture log;
        auto store = SqliteStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("score"));
        EXPECT_EQ(store->GetInt("score", -1), -1);

        std::vector<fs::path> asides = Asides(file);
        // An ASSERT, because the lines below use the first element.
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_TRUE(ReadBytes(asides[0]) == damaged) << "the damaged file is kept as it was found";
        if (!damagedWal.empty()) {
            fs::path asideWal = asides[0];
            asideWal += "-wal";
            EXPECT_TRUE(ReadBytes(asideWal) == damagedWal) << "its WAL goes with it";
        }
        // One warning for the whole event, and it names both the original path and the new one.
        EXPECT_EQ(Warnings(log), 1u);
        EXPECT_TRUE(log.Contains(file.string()));
        EXPECT_TRUE(log.Contains(asides[0].string()));

        // The replacement must be a full store: after a reopen it still has its value, gives no
        // warning and sets nothing else aside.
        store->SetInt("score", 9);
        store.reset();
        // Cleared after the close, so the count below covers the reopening alone.
        log.Clear();
        store = SqliteStore::Open(file);
        EXPECT_EQ(store->GetInt("score"), 9);
        EXPECT_EQ(Warnings(log), 0u);
        EXPECT_EQ(Asides(file).size(), 1u);
    }
}

TEST(KeyValueStore, UnwritableLocationFallsBackToMemory) {
    test::TempDir tmp;
    fs::create_directory(tmp / "folder.db");
    // Two ways for opening to fail: a parent folder that does not exist, which the store does not
    // create, and a folder standing where the file should be.
    for (const fs::path& file : {tmp / "missing/store.db", tmp / "folder.db"}) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        auto store = SqliteStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains(file.string()));
        store->SetInt("score", 3);
        EXPECT_EQ(store->GetInt("score"), 3);
    }
    EXPECT_TRUE(fs::is_directory(tmp / "folder.db")) << "a folder is not damage to set aside";
    EXPECT_TRUE(Asides(tmp / "folder.db").empty());
}

/// A second connection holding the write lock of a store's file, as another copy of the game would.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Other
        // connections can still read a WAL database but cannot write to it.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // Closing rolls back a transaction that is still open, so the lock goes with the object even
    // if Release was not called.
    ~LockHolder() { sqlite3_close(db_); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void Release() { EXPECT_EQ(sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

private:
    sqlite3* db_ = nullptr;
};

/// The value of `key` as the file holds it now (read through a connection of its own), as text.
std::optional<std::string> InFile(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    // Opened read-only, so looking at the file neither creates nor changes it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite converts the value to text: the integer 2 reads as "2" and the float 0 as
            // "0.0". A NULL value gives an empty string, while a missing key leaves the result at
            // nullopt.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = text != nullptr ? text : "";
        }
        sqlite3_finalize(stmt);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return out;
}

// Passed as the lock wait, so that a write meeting a held lock gives up at once and the tests do
// not stall.
constexpr std::chrono::milliseconds kNoWait{0};

// With another process holding the file's lock, every write used to wait the whole lock wait: five taps on
// the settings froze the game for ten seconds. Now the first write waits, and from then on the store keeps
// its changes in memory, says so once, and writes them all once the file is free.
TEST(KeyValueStore, ALockHeldElsewhereStallsOneWriteNotEvery) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    {
        auto seed = SqliteStore::Open(file);
        seed->SetInt("gone", 1);
        seed->SetString("kept", "a");
    }
    // The other copy was there first: opening needs no write, so it goes on as usual.
    LockHolder other(file);
    LogCapture log;
    auto store = SqliteStore::Open(file, kNoWait);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetString("kept"), "a");
    EXPECT_EQ(Warnings(log), 0u);

    store->SetFloat("BGMVolume", 0);
    EXPECT_TRUE(store->WaitingForLock());
    EXPECT_TRUE(log.Contains("locked by another process"));
    EXPECT_TRUE(log.Contains(file.string()));
    // The taps alternate between 0 and 1 and end with tap 4, an even one, so 0 is the value that
    // must last.
    for (int tap = 0; tap < 5; ++tap) {
        store->SetFloat("EffectVolume", tap % 2 == 0 ? 0.0f : 1.0f);
    }
    store->DeleteKey("gone");
    store->SetInt("Levelindex", 2);
    // The lock is still held, so this attempt fails too, but without a second warning.
    store->RetryPending();
    EXPECT_EQ(Warnings(log), 1u) << "said once";

    // Readable at once, not in the file yet.
    EXPECT_EQ(store->GetFloat("BGMVolume", -1), 0.0f);
    EXPECT_EQ(store->GetFloat("EffectVolume", -1), 0.0f);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("Levelindex"), 2);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // Read through a connection of its own, the file still shows the state before the lock: no new
    // key, and the deleted one in place.
    EXPECT_EQ(InFile(file, "Levelindex"), std::nullopt);
    EXPECT_EQ(InFile(file, "gone"), "1");

    other.Release();
    // One call writes everything kept so far, deletions included, and for a key changed several
    // times only its last value.
    store->RetryPending();
    EXPECT_FALSE(store->WaitingForLock());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("free again"));
    EXPECT_EQ(InFile(file, "Levelindex"), "2");
    EXPECT_EQ(InFile(file, "BGMVolume"), "0.0");
    EXPECT_EQ(InFile(file, "EffectVolume"), "0.0");
    EXPECT_EQ(InFile(file, "gone"), std::nullopt);
    EXPECT_EQ(InFile(file, "kept"), "a");

    // Back to normal: the next write goes straight in.
    store->SetInt("Levelindex", 3);
    EXPECT_EQ(InFile(file, "Levelindex"), "3");
}

// None of the values kept while the file was locked is lost once the lock goes, whichever comes first: a
// later write, a frame of the engine, or the store closing.
TEST(KeyValueStore, ValuesKeptWhileLockedReachTheFileOnceItIsFree) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so that a case can write to the store, hand it
        // over or destroy it.
        std::function<void(std::unique_ptr<SqliteStore>&)> then;
    };
    const Case cases[] = {
        {"a later write", [](std::unique_ptr<SqliteStore>& store) { store->SetInt("later", 1); }},
        {"a frame",
         [](std::unique_ptr<SqliteStore>& store) {
             Engine engine;
             engine.SetStore(std::move(store));
             engine.Step(1.0 / 60);
         }},
        {"closing", [](std::unique_ptr<SqliteStore>& store) { store.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        const fs::path file = tmp / "store.db";
        auto store = SqliteStore::Open(file, kNoWait);
        // Written before the lock is taken, so it is in the file and only the DeleteAll kept in
        // memory can remove it.
        store->SetInt("old", 1);
        LockHolder other(file);
        // The order of the kept changes matters: the clearing comes first, so the two values set
        // after it must survive.
        store->DeleteAll();
        store->SetString("name", "Mia");
        store->SetInt("Levelindex", 4);
        // If the store were not waiting here, the checks below would pass without testing
        // anything.
        ASSERT_TRUE(store->WaitingForLock());
        other.Release();

        c.then(store);
        EXPECT_EQ(InFile(file, "old"), std::nullopt);
        EXPECT_EQ(InFile(file, "name"), "Mia");
        EXPECT_EQ(InFile(file, "Levelindex"), "4");
    }
}

TEST(KeyValueStore, ValuesStillLockedOutAtCloseAreNamedAsLost) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    auto store = SqliteStore::Open(file, kNoWait);
    store->SetInt("Levelindex", 2);
    LockHolder other(file);
    store->SetInt("Levelindex", 3);
    store->SetString("FirstOpenMore", "NO");
    // Capturing starts after the locked writes, so what is found in the log comes from the close.
    LogCapture log;
    store.reset();
    EXPECT_TRUE(log.Contains("on closing"));
    // The keys are listed in alphabetical order, not in the order they were written, which was
    // Levelindex first.
    EXPECT_TRUE(log.Contains("'FirstOpenMore', 'Levelindex'"));
    other.Release();
    // The file keeps 2, the last value written before the lock.
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("Levelindex"), 2);
}

TEST(KeyValueStore, EntriesOfUnknownTypeAreIgnoredNotFatal) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    // Type 1 marks an integer, as the good row shows. The other three rows each fail in their own
    // way: an unknown type 9, a text where an integer belongs, and 1099511627776, which is 2 to
    // the 40th and too large for a 32-bit int.
    RawSql(file,
           "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
           "INSERT INTO kv VALUES('good', 1, 5), ('future', 9, x'00'), ('text-as-int', 1, 'five'),"
           "                     ('too-big', 1, 1099511627776);");
    LogCapture log;
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // Rows that cannot be read do not make the file damaged, so it stays in place and its good row
    // is used.
    EXPECT_TRUE(Asides(file).empty());
    EXPECT_TRUE(log.Contains("ignored 3"));
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_FALSE(store->HasKey("future"));
    EXPECT_FALSE(store->HasKey("too-big"));

    // A key whose row was ignored can still be written, and the new value has to replace the old
    // row in the file, as `key` is the primary key.
    store->SetInt("future", 1);
    store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("future"), 1);
}

}  // namespace
}  // namespace engine
