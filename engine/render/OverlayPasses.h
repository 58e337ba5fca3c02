#pragma once

#include "engine/core/Engine.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

class RenderContext;

/// Screen-space passes drawn after the world, lowest `order` first: UI canvases, host overlays,
/// captions. Whoever draws (the renderer) walks them; whoever owns a pass adds and removes it.
class OverlayPasses {
public:
    using Pass = std::function<void(RenderContext&)>;

    int Add(int order, Pass pass) {
        int id = next_++;
        passes_.push_back({id, order, std::move(pass)});
        std::stable_sort(passes_.begin(), passes_.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
        return id;
    }
    void Remove(int id) {
        std::erase_if(passes_, [id](const Entry& e) { return e.id == id; });
    }
    void DrawAll(RenderContext& ctx) {
        for (size_t i = 0; i < passes_.size(); ++i) {
            passes_[i].pass(ctx);
        }
    }
    bool empty() const { return passes_.empty(); }

private:
    struct Entry {
        int id;
        int order;
        Pass pass;
    };
    std::vector<Entry> passes_;
    int next_ = 1;
};

/// The engine's screen-space passes, drawn above the world (UI canvases, overlays).
inline OverlayPasses& Overlays(Engine& engine) {
    return engine.Service<OverlayPasses>();
}

}  // namespace engine
