// The key-value store's two costs that matter to a frame: a read (from memory) and a committed write
// (an fsync of the WAL), beside a bare SQLite upsert of the same row as the floor for the write.

#include "engine/data/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

/// A folder for one benchmark's store, on the same disk a test would use, removed afterwards.
struct BenchDir {
    BenchDir() : path(fs::temp_directory_path() / fmt::format("happyteeth-bench-{}", getpid())) {
        fs::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void BM_GetIntCached(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::SqliteStore::Open(dir.path / "store.db");
    store->SetInt("coins", 42);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("coins"));
    }
}
BENCHMARK(BM_GetIntCached);

void BM_SetIntCommitted(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::SqliteStore::Open(dir.path / "store.db");
    int value = 0;
    for (auto _ : state) {
        store->SetInt("coins", ++value);  // a new value each time: an unchanged one is not written
    }
}
BENCHMARK(BM_SetIntCommitted);

void BM_SqliteUpsertFloor(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir.path / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, type, value) VALUES(?1, 1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "coins", 5, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteUpsertFloor);

}  // namespace

BENCHMARK_MAIN();
