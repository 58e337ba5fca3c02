/*
 * Checks where the data and cache folders are looked for, and how a folder is created on disk. The
 * two resolving tests go through tables of cases, set the environment variables for one case at a
 * time with ScopedEnv, and compare the path that comes back. The account's home folder, read from
 * the system, gives the expected result where HOME is of no use. EnsureDir is tried on real paths
 * in a temporary folder.
 */
#include "engine/data/DataDir.h"

#include "engine/core/Log.h"
#include "tests/engine/data/TempDir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Sets or unsets an environment variable for one scope and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The value is copied because the pointer from getenv may no longer hold after setenv. If
        // the variable was not set, `old_` stays empty and the destructor unsets it again, which
        // keeps "unset" apart from "set to an empty text".
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value.has_value()) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Kept as a bare pointer, so the name must outlive the object, as the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Home folder from the user database, which does not depend on HOME. Empty if the user has no
// entry there.
fs::path AccountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

TEST(DataDir, ResolvesFromFlagThenXdgThenHome) {
    const fs::path account = AccountHome();
    // Without an account entry the expected data folder is a relative "happyteeth".
    const fs::path passwdData =
        account.empty() ? fs::path("happyteeth") : account / ".local/share/happyteeth";
    struct Case {
        const char* name;
        std::optional<fs::path> override;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    // A flag's path is used as it is, while a base folder from the environment gets the game's
    // folder added: "/xdg" becomes "/xdg/happyteeth".
    const Case cases[] = {
        {"flag wins over everything", fs::path("/srv/ht"), "/xdg", "/home/kid", "/srv/ht"},
        {"a relative flag is kept as given", fs::path("data"), "/xdg", "/home/kid", "data"},
        {"an empty flag counts as none", fs::path(), "/xdg", "/home/kid", "/xdg/happyteeth"},
        {"xdg set", std::nullopt, "/xdg", "/home/kid", "/xdg/happyteeth"},
        {"xdg unset", std::nullopt, std::nullopt, "/home/kid", "/home/kid/.local/share/happyteeth"},
        {"xdg empty counts as unset", std::nullopt, "", "/home/kid", "/home/kid/.local/share/happyteeth"},
        {"xdg relative is ignored", std::nullopt, "rel/xdg", "/home/kid",
         "/home/kid/.local/share/happyteeth"},
        {"home unset uses the account", std::nullopt, std::nullopt, std::nullopt, passwdData},
        {"home empty uses the account", std::nullopt, "", "", passwdData},
        {"home relative uses the account", std::nullopt, std::nullopt, "kid", passwdData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with the loop body, so each case starts from the real environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ResolveDataDir(c.override), c.expected);
    }
}

TEST(DataDir, CacheResolvesFromXdgCacheThenHome) {
    const fs::path account = AccountHome();
    // Unlike the data folder, the cache has no relative fallback: without an account entry the
    // expected path is empty.
    const fs::path passwdCache = account.empty() ? fs::path() : account / ".cache/happyteeth";
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    const Case cases[] = {
        {"xdg set", "/xdgc", "/home/kid", "/xdgc/happyteeth"},
        {"xdg unset", std::nullopt, "/home/kid", "/home/kid/.cache/happyteeth"},
        {"xdg relative is ignored", "rel", "/home/kid", "/home/kid/.cache/happyteeth"},
        {"home unset uses the account", std::nullopt, std::nullopt, passwdCache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_CACHE_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ResolveCacheDir(), c.expected);
    }
}

TEST(DataDir, EnsureDirCreatesParentsAndRefusesAFileInTheWay) {
    test::TempDir tmp;
    const fs::path nested = tmp / "a/b/happyteeth";
    EXPECT_TRUE(EnsureDir(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(EnsureDir(nested)) << "an existing folder is fine";

    const fs::path blocker = tmp / "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    EXPECT_FALSE(EnsureDir(blocker));
    // A folder cannot be created below a plain file either, so a blocked parent fails just like a
    // blocked target.
    EXPECT_FALSE(EnsureDir(blocker / "below"));
    EXPECT_TRUE(log.Contains(blocker.string()));
}

}  // namespace
}  // namespace engine
