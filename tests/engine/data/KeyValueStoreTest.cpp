#include "engine/data/SqliteStore.h"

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
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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
        ASSERT_EQ(store_->IsPersistent(), GetParam());
    }
    test::TempDir tmp_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreBasics, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->HasKey("coins"));
    EXPECT_EQ(store_->GetInt("coins"), 0);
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
    const float denormal = std::numeric_limits<float>::denorm_min();
    const std::string injection = "x'); DROP TABLE kv; --";
    {
        auto store = SqliteStore::Open(file);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("tiny", denormal);
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("zero", 0.0f);
        store->SetFloat("zero", -0.0f);  // equal to 0 but not the same value
        store->SetString("empty", "");
        store->SetString("nul", "a\0b"s);
        store->SetString("中文", "刷牙 🦷");
        store->SetString(injection, injection);
        store->SetInt("back", 1);
        store->SetInt("back", 2);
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
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_TRUE(std::signbit(store->GetFloat("zero", 1.0f)));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul"), "a\0b"s);
    EXPECT_EQ(store->GetString("中文"), "刷牙 🦷");
    EXPECT_EQ(store->GetString(injection), injection);
    EXPECT_EQ(store->GetInt("back"), 1);
    EXPECT_FALSE(store->HasKey("gone"));

    store->DeleteAll();
    store = SqliteStore::Open(file);
    EXPECT_FALSE(store->HasKey("min"));
}

// Each case leaves a damaged file at `file`, possibly with a journal beside it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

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
         fs::resize_file(file, 10);
     }},
    {"4 KiB of zeros", [](const fs::path& file) { WriteBytes(file, std::string(4096, '\0')); }},
    {"random garbage",
     [](const fs::path& file) {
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
         ASSERT_GT(bytes.size(), 3u * 4096u);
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
        ASSERT_EQ(asides.size(), 1u);
        EXPECT_TRUE(ReadBytes(asides[0]) == damaged) << "the damaged file is kept as it was found";
        if (!damagedWal.empty()) {
            fs::path asideWal = asides[0];
            asideWal += "-wal";
            EXPECT_TRUE(ReadBytes(asideWal) == damagedWal) << "its WAL goes with it";
        }
        EXPECT_EQ(Warnings(log), 1u);
        EXPECT_TRUE(log.Contains(file.string()));
        EXPECT_TRUE(log.Contains(asides[0].string()));

        store->SetInt("score", 9);
        store.reset();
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

TEST(KeyValueStore, EntriesOfUnknownTypeAreIgnoredNotFatal) {
    test::TempDir tmp;
    const fs::path file = tmp / "store.db";
    RawSql(file,
           "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
           "INSERT INTO kv VALUES('good', 1, 5), ('future', 9, x'00'), ('text-as-int', 1, 'five'),"
           "                     ('too-big', 1, 1099511627776);");
    LogCapture log;
    auto store = SqliteStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Asides(file).empty());
    EXPECT_TRUE(log.Contains("ignored 3"));
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_FALSE(store->HasKey("future"));
    EXPECT_FALSE(store->HasKey("too-big"));

    store->SetInt("future", 1);
    store = SqliteStore::Open(file);
    EXPECT_EQ(store->GetInt("future"), 1);
}

}  // namespace
}  // namespace engine
