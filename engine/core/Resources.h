#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether a resource path ("Audio/Effect/按钮") stays inside the asset folder: relative, no "..", no
/// backslash, drive letter or NUL. Resource names come from content and game code, never from outside,
/// but a slip must not reach a file elsewhere.
bool IsSafeResourcePath(std::string_view path);

/// The file behind a resource path: the first of `assetDir/path + ext` that exists, for each extension in
/// order (an empty extension means the path as given). Empty for an unsafe path or when none exists.
std::filesystem::path ResolveResource(const std::filesystem::path& assetDir, std::string_view path,
                                      std::initializer_list<std::string_view> extensions);

/// The whole text of a text resource (".txt", ".json", ".xml" or the exact name); none when absent.
std::optional<std::string> LoadTextResource(const std::filesystem::path& assetDir, std::string_view path);

}  // namespace engine
