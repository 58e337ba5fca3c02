#include "engine/render/ArtPrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RasterDiskCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kListHeader = "ht-scene-art 1";

std::filesystem::path ListFile(const std::filesystem::path& cacheDir, std::string_view scene, float scale) {
    return cacheDir / fmt::format("scene-{:016x}-{}.list", RasterDiskCache::ContentKey(scene),
                                  static_cast<long>(std::lround(scale * 1000.0f)));
}

}  // namespace

std::vector<std::string> ArtPrefetch::ReadList(const std::filesystem::path& cacheDir, std::string_view scene,
                                               float scale) {
    std::vector<std::string> paths;
    if (cacheDir.empty()) {
        return paths;
    }
    std::ifstream in(ListFile(cacheDir, scene, scale));
    std::string line;
    if (!std::getline(in, line) || line != kListHeader) {
        return paths;
    }
    while (std::getline(in, line)) {
        // Only resource paths: the texture cache refuses any that would leave the asset folder.
        if (!line.empty() && TextureCache::IsSafeResourcePath(line)) {
            paths.push_back(line);
        }
    }
    return paths;
}

bool ArtPrefetch::WriteList(const std::filesystem::path& cacheDir, std::string_view scene, float scale,
                            const std::vector<std::string>& paths) {
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    const std::filesystem::path target = ListFile(cacheDir, scene, scale);
    std::filesystem::path temp = target;
    temp += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    {
        std::ofstream out(temp, std::ios::trunc);
        out << kListHeader << '\n';
        for (const std::string& p : paths) {
            out << p << '\n';
        }
        if (!out.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);  // a reader never sees half a list
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void ArtPrefetch::BeforeDraw(Engine& engine, TextureCache& textures) {
    if (textures.diskCache().empty()) {
        return;
    }
    const Scene* scene = engine.activeScene();
    if (scene == notedScene_) {
        return;
    }
    if (noting_) {
        late_ = std::move(noted_);
    }
    notedScene_ = scene;
    notedFrames_ = 0;
    noting_ = scene != nullptr;
    noted_ = Noted{};
    if (noting_) {
        noted_.scene = scene->name();
        noted_.scale = textures.svgScale();
    }
    textures.NoteUsedPaths(noting_ ? &noted_.used : nullptr);
}

void ArtPrefetch::AfterDraw(Engine& engine, TextureCache& textures) {
    const std::filesystem::path& dir = textures.diskCache();
    if (dir.empty()) {
        return;
    }
    ++notedFrames_;
    if (noting_ && notedFrames_ >= kNoteFrames) {
        noting_ = false;
        textures.NoteUsedPaths(nullptr);
        Keep(dir, noted_);
    }
    if (notedFrames_ == kLateWriteFrames && !late_.scene.empty()) {
        Keep(dir, late_);
        late_ = Noted{};
    }

    // A scene loading in the background: load its art ahead, a little each frame.
    const std::string_view loading = engine.backgroundLoadScene();
    if (loading.empty()) {
        if (!aheadFor_.empty()) {
            aheadFor_.clear();
            ahead_.clear();
        }
        return;
    }
    if (loading != aheadFor_) {
        aheadFor_ = loading;
        ahead_ = ReadList(dir, loading, textures.svgScale());
        std::reverse(ahead_.begin(), ahead_.end());
    }
    if (ahead_.empty()) {
        return;
    }
    // Not noted: the loading screen's list keeps to its own art.
    textures.NoteUsedPaths(nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (!ahead_.empty()) {
        // A list written before an asset went away names it no more as missing: only drawing does.
        const TextureEntry* e = textures.Exists(ahead_.back()) ? textures.Get(ahead_.back()) : nullptr;
        if (e != nullptr) {
            textures.Texture(*e);
        }
        ahead_.pop_back();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            kBudgetSeconds) {
            break;
        }
    }
    if (noting_) {
        textures.NoteUsedPaths(&noted_.used);
    }
}

void ArtPrefetch::Keep(const std::filesystem::path& cacheDir, Noted& noted) {
    if (noted.used.empty()) {
        return;
    }
    // Kept as the union with what was listed before, so that a scene reached by several roads (showing
    // more or less of its art at once) lists all of it; written only when something is new.
    std::vector<std::string> listed = ReadList(cacheDir, noted.scene, noted.scale);
    const size_t before = listed.size();
    std::vector<std::string> added;
    for (const std::string& p : noted.used) {
        if (std::find(listed.begin(), listed.end(), p) == listed.end()) {
            added.push_back(p);
        }
    }
    std::sort(added.begin(), added.end());
    listed.insert(listed.end(), added.begin(), added.end());
    if (listed.size() != before) {
        WriteList(cacheDir, noted.scene, noted.scale, listed);
    }
    noted.used.clear();
}

}  // namespace engine
