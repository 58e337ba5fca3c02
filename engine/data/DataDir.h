#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// Folder name of the game's data below the user's data home.
inline constexpr const char* kAppDataName = "happyteeth";

/// Where the game keeps its saved data. In order: `override` (the `--data-dir` flag) when given and
/// non-empty; `$XDG_DATA_HOME/happyteeth` when XDG_DATA_HOME is an absolute path (empty or relative
/// values are ignored, as the XDG base directory rules say); `$HOME/.local/share/happyteeth` when HOME is
/// absolute; the account's home from the password database; last, `happyteeth` in the working directory.
/// Reads the environment only; creates nothing.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override);

/// Where the game keeps what it can make again (rasterised art): `$XDG_CACHE_HOME/happyteeth` when
/// XDG_CACHE_HOME is absolute, else `$HOME/.cache/happyteeth` (HOME, then the password database); empty
/// when there is no home. Reads the environment only; creates nothing.
std::filesystem::path ResolveCacheDir();

/// Creates `dir` and its missing parents. True when `dir` is a directory afterwards; logs a warning
/// naming the folder when it cannot be made (a file in the way, no permission).
bool EnsureDir(const std::filesystem::path& dir);

}  // namespace engine
