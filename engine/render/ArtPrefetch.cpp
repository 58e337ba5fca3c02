#include "engine/render/ArtPrefetch.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Strings.h"
#include "engine/render/RasterDiskCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kListHeader = "ht-scene-art 2";
// Scales a list may name, in thousandths: what a screen can ask for, and no more.
constexpr int kMinScaleMilli = 100;
constexpr int kMaxScaleMilli = 16000;

std::filesystem::path ListFile(const std::filesystem::path& cacheDir, std::string_view scene) {
    return cacheDir / fmt::format("scene-{:016x}.list", RasterDiskCache::ContentKey(scene));
}

// "<scale in thousandths> <resource path>", as the texture cache notes a picture it rasterised.
bool ParseLine(std::string_view line, ArtPrefetch::Listed& out) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    const std::optional<int> milli = ParseNumber<int>(line.substr(0, space));
    const std::string_view path = line.substr(space + 1);
    // Only resource paths: the texture cache refuses any that would leave the asset folder.
    if (!milli || *milli < kMinScaleMilli || *milli > kMaxScaleMilli || path.empty() ||
        !TextureCache::IsSafeResourcePath(path)) {
        return false;
    }
    out = {*milli, std::string(path)};
    return true;
}

}  // namespace

std::vector<ArtPrefetch::Listed> ArtPrefetch::ReadList(const std::filesystem::path& cacheDir,
                                                       std::string_view scene) {
    std::vector<Listed> pictures;
    if (cacheDir.empty()) {
        return pictures;
    }
    std::ifstream in(ListFile(cacheDir, scene));
    std::string line;
    if (!std::getline(in, line) || line != kListHeader) {
        return pictures;
    }
    Listed item;
    while (std::getline(in, line)) {
        if (ParseLine(line, item)) {
            pictures.push_back(std::move(item));
        }
    }
    return pictures;
}

bool ArtPrefetch::WriteList(const std::filesystem::path& cacheDir, std::string_view scene,
                            const std::vector<Listed>& pictures) {
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    const std::filesystem::path target = ListFile(cacheDir, scene);
    std::filesystem::path temp = target;
    temp += fmt::format(".{}.tmp", static_cast<long>(getpid()));
    {
        std::ofstream out(temp, std::ios::trunc);
        out << kListHeader << '\n';
        for (const Listed& p : pictures) {
            out << p.scaleMilli << ' ' << p.path << '\n';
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
    }
    textures.NoteUsed(noting_ ? &noted_.used : nullptr);
}

void ArtPrefetch::AfterDraw(Engine& engine, TextureCache& textures) {
    const std::filesystem::path& dir = textures.diskCache();
    if (dir.empty()) {
        return;
    }
    ++notedFrames_;
    if (noting_ && notedFrames_ >= kNoteFrames) {
        noting_ = false;
        textures.NoteUsed(nullptr);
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
        ahead_ = ReadList(dir, loading);
        std::reverse(ahead_.begin(), ahead_.end());
    }
    if (ahead_.empty()) {
        return;
    }
    // Not noted: the loading screen's list keeps to its own art.
    textures.NoteUsed(nullptr);
    const float scale = textures.svgScale();
    const auto start = std::chrono::steady_clock::now();
    while (!ahead_.empty()) {
        // A list written before an asset went away names it no more as missing: only drawing does.
        const Listed& next = ahead_.back();
        const TextureEntry* e = textures.Exists(next.path) ? textures.Get(next.path) : nullptr;
        if (e != nullptr) {
            textures.SetSvgScale(static_cast<float>(next.scaleMilli) / 1000.0f);
            textures.Raster(*e);
        }
        ahead_.pop_back();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
            kBudgetSeconds) {
            break;
        }
    }
    textures.SetSvgScale(scale);
    if (noting_) {
        textures.NoteUsed(&noted_.used);
    }
}

void ArtPrefetch::Keep(const std::filesystem::path& cacheDir, Noted& noted) {
    if (noted.used.empty()) {
        return;
    }
    const auto byPath = [](const Listed& a, const Listed& b) {
        return a.path != b.path ? a.path < b.path : a.scaleMilli < b.scaleMilli;
    };
    std::vector<Listed> drawn;
    Listed item;
    for (const std::string& line : noted.used) {
        if (ParseLine(line, item)) {
            drawn.push_back(std::move(item));
        }
    }
    std::sort(drawn.begin(), drawn.end(), byPath);
    // Kept with what was listed before, so that a scene reached by several roads (showing more or less
    // of its art at once) lists all of it; but a picture drawn now is listed at the scales it was drawn
    // at now only, so that a list does not grow with every window size. Written only when it changes.
    std::vector<Listed> before = ReadList(cacheDir, noted.scene);
    std::vector<Listed> listed;
    for (const Listed& old : before) {
        const auto at = std::lower_bound(drawn.begin(), drawn.end(), Listed{0, old.path}, byPath);
        if (at == drawn.end() || at->path != old.path) {
            listed.push_back(old);
        }
    }
    listed.insert(listed.end(), drawn.begin(), drawn.end());
    std::vector<Listed> now = listed;
    std::sort(now.begin(), now.end(), byPath);
    std::sort(before.begin(), before.end(), byPath);
    if (now != before) {
        WriteList(cacheDir, noted.scene, listed);
    }
    noted.used.clear();
}

}  // namespace engine
