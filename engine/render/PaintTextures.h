#pragma once

#include "engine/core/Handle.h"
#include "engine/render/PaintLayerView.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The renderer's textures of the paint-layer views: one streaming texture per view, the size of its
/// layer's bitmap, brought up to date from the layer (only the part that changed) when it is drawn.
class PaintTextures {
public:
    explicit PaintTextures(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

    void SetRenderer(SDL_Renderer* renderer, bool smooth) {
        renderer_ = renderer;
        smooth_ = smooth;
    }
    /// The texture that shows `view` as its layer is now; nullptr when there is nothing to show (no layer,
    /// a missing picture). Views that are gone lose their textures here too.
    SDL_Texture* Get(const PaintLayerView& view);
    /// Forgets every texture (the renderer is going away or lost its textures).
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Weak<const PaintLayerView> view;
        const PaintLayer* layer = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        PaintViewMode mode = PaintViewMode::Coverage;
        Sprite sprite;
        Color tint;
        TexturePtr texture;
        bool pictureMissing = false;
        std::vector<std::uint32_t> picture;  // the sprite at the bitmap's size, ARGB
        std::vector<std::uint32_t> pixels;   // what the texture holds, ARGB
    };

    bool Rebuild(Entry& e, const PaintLayerView& view, const PaintLayer& layer);
    void Compose(Entry& e, const PaintLayer& layer, const PixelRect& rect);
    void Prune();

    std::filesystem::path assetDir_;
    SDL_Renderer* renderer_ = nullptr;
    bool smooth_ = false;
    std::unordered_map<const PaintLayerView*, Entry> entries_;
};

}  // namespace engine
