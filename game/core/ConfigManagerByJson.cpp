/*
 * Finds a text resource in the asset folder by trying extensions in a fixed order and returns its
 * whole content.
 */
#include "game/core/ConfigManagerByJson.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"

std::string ConfigManagerByJson::LoadTextResource(std::string_view path) {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
        throw std::runtime_error("no engine to read resources with");
    }
    const std::filesystem::path base = e->assetDir() / std::filesystem::path(std::string(path));
    for (const char* extension : {".json", ".txt", ""}) {
        std::filesystem::path file = base;
        // Appended, not replaced: "a.b" becomes "a.b.json".
        file += extension;
        std::error_code ec;
        // With the error code a failed check does not throw; the next extension is tried.
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // A file that exists but cannot be opened ends the search.
            throw std::runtime_error("cannot read " + file.string());
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    throw std::runtime_error("no text resource " + std::string(path));
}
