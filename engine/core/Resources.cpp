/*
 * Turns resource names into files under the asset folder and reads text from them. Each lookup
 * first passes the name check, then tries the extensions in order; a refused name and a missing
 * file both come back as an empty path, which LoadTextResource reports as no value.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find_first_of("\\:") != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The <= lets the part after the last slash be checked too. Whole parts are compared, so
    // "a/.." is refused while "a..b" passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::filesystem::path ResolveResource(const std::filesystem::path& assetDir, std::string_view path,
                                      std::initializer_list<std::string_view> extensions) {
    if (!IsSafeResourcePath(path)) {
        return {};
    }
    const std::filesystem::path base =
        assetDir / std::filesystem::path(std::u8string(path.begin(), path.end()));
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        // += appends the extension to the file name; /= would start a new path component.
        candidate += std::string(ext);
        // With the error code, a failed file query counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

std::optional<std::string> LoadTextResource(const std::filesystem::path& assetDir, std::string_view path) {
    // The bare name comes last, so "notes.json" is tried as "notes.json.txt" first.
    const std::filesystem::path file = ResolveResource(assetDir, path, {".txt", ".json", ".xml", ""});
    if (file.empty()) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace engine
