// Writes to a key-value store as fast as it can until it is killed, reporting each write that returned.
// Every round stores s<i % 10> = i, then n = i, then prints i: a printed i is a promise that both are on
// disk. A new run continues from the stored n.

#include "engine/data/SqliteStore.h"

#include <fmt/format.h>

#include <climits>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    auto store = engine::SqliteStore::Open(argv[1]);
    if (!store->IsPersistent()) {
        return 1;
    }
    for (int i = store->GetInt("n") + 1; i < INT_MAX; ++i) {
        store->SetString(fmt::format("s{}", i % 10), std::to_string(i));
        store->SetInt("n", i);
        if (std::printf("%d\n", i) < 0 || std::fflush(stdout) != 0) {
            return 1;
        }
    }
    return 0;
}
