/*
 * Picks the folders for saved data and for the cache, and creates a folder on request. Both
 * resolvers try an absolute XDG variable, then HOME, then the password database, and only build a
 * path. EnsureDir is the one step that touches the disk to create anything.
 */
#include "engine/data/DataDir.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

/// The value of an environment variable when it is an absolute path; empty otherwise.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path HomeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with `found` left null, so the return code alone is not
    // enough.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into `buffer`, so the path must copy it before the function returns.
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path{};
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override) {
    if (override.has_value() && !override->empty()) {
        // Used as given: no app folder is appended, and a relative path stays relative.
        return *override;
    }
    if (std::filesystem::path xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / kAppDataName;
    }
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (home.empty()) {
        home = HomeFromPasswd();
    }
    if (!home.empty()) {
        return home / ".local" / "share" / kAppDataName;
    }
    return kAppDataName;
}

std::filesystem::path ResolveCacheDir() {
    if (std::filesystem::path xdg = AbsoluteFromEnv("XDG_CACHE_HOME"); !xdg.empty()) {
        return xdg / kAppDataName;
    }
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (home.empty()) {
        home = HomeFromPasswd();
    }
    return home.empty() ? std::filesystem::path{} : home / ".cache" / kAppDataName;
}

bool EnsureDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code statEc;
    // This test decides the result, not `ec`; the separate statEc keeps the creation error for the
    // log.
    if (std::filesystem::is_directory(dir, statEc)) {
        return true;
    }
    Log::Warning("cannot create data folder {}: {}", dir.string(),
                 ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

}  // namespace engine
