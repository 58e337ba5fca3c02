#pragma once

#include "engine/render/TextureCache.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Engine;

/// Loads a scene's art while the loading screen is up, so that the scene's first frame finds it ready.
///
/// What a scene draws is learnt as it is played: the pictures drawn in its first `kNoteFrames` frames, each
/// with the scale it was drawn at, are listed in the art cache folder, one list per scene. While a
/// background load brings a scene in, each drawn frame then rasterises (or reads back from the cache) a few
/// pictures of its list at their scales, within `kBudgetSeconds` of wall time. A scene that turns the
/// screen to portrait, or whose camera shows more or less of the world, so finds its art ready too. Without a
/// cache folder nothing is listed nor loaded ahead: the first frame then rasterises what it draws, as before.
/// What is drawn never depends on it.
class ArtPrefetch {
public:
    static constexpr int kNoteFrames = 120;
    static constexpr double kBudgetSeconds = 0.004;
    /// A scene left before its list was written has it written this many frames into the next one, away
    /// from that one's first frame.
    static constexpr int kLateWriteFrames = 30;

    /// Once per drawn frame, before drawing: notes what a new scene draws.
    void BeforeDraw(Engine& engine, TextureCache& textures);
    /// Once per drawn frame, after drawing: loads ahead, keeps the lists.
    void AfterDraw(Engine& engine, TextureCache& textures);

    /// A picture of a list: its resource path and the scale it is drawn at, in thousandths.
    struct Listed {
        int scaleMilli = 1000;
        std::string path;
        bool operator==(const Listed&) const = default;
    };
    /// The list kept for `scene` in `cacheDir`; empty when there is none.
    static std::vector<Listed> ReadList(const std::filesystem::path& cacheDir, std::string_view scene);
    static bool WriteList(const std::filesystem::path& cacheDir, std::string_view scene,
                          const std::vector<Listed>& pictures);

private:
    struct Noted {
        std::string scene;
        TextureCache::UsedSet used;
    };
    static void Keep(const std::filesystem::path& cacheDir, Noted& noted);

    // The scene whose drawing is being noted, and how many of its frames have been.
    const void* notedScene_ = nullptr;
    int notedFrames_ = 0;
    bool noting_ = false;
    Noted noted_;
    Noted late_;  // the scene before, still to be written
    // The scene being loaded ahead and what is left of its list (loaded from the back).
    std::string aheadFor_;
    std::vector<Listed> ahead_;
};

}  // namespace engine
