#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class EventSystem;
class GameObject;
class Graphic;
class Image;

/// The UI of a run: draws every enabled root canvas in one overlay pass (lowest sort order first),
/// answers raycasts (the top-most raycast target under a screen point) and the input's "over UI" test,
/// and keeps the event system that turns the pointer into UI events.
///
/// Made by whoever sets up the run, after the engine and before the first scene loads, and destroyed
/// before the engine; `Current()` reaches it while it lives (one at a time). Making it puts an object
/// "EventSystem" in the persistent scene. The renderer should set the sprite size source, so that native
/// sizes are known at once, also in headless runs that draw no frames.
class UISystem {
public:
    /// Place of the canvas pass among the overlay passes.
    static constexpr int kOverlayOrder = 0;

    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();
    Engine& engine() const { return engine_; }

    /// Draws every enabled root canvas; the overlay pass calls it.
    void Draw(RenderContext& ctx);
    /// The top-most raycast target under a screen point (highest canvas sort order, then the one drawn
    /// last), or null.
    Graphic* Raycast(Vec2 screen) const;
    bool IsOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }

    /// Native size in pixels of a sprite, for `Image::SetNativeSize` outside drawing. The renderer sets
    /// it; without it, native sizes wait for the next draw.
    using SpriteSizeSource = std::function<Vec2(const Sprite&)>;
    void SetSpriteSizeSource(SpriteSizeSource source) { spriteSize_ = std::move(source); }
    bool hasSpriteSizeSource() const { return static_cast<bool>(spriteSize_); }
    /// A sprite's rect size if it has one, else the size source's answer; zero when unknown.
    Vec2 SpriteSize(const Sprite& sprite) const;

    /// How text lays out (screen pixels; see Renderer::MeasureText). The renderer sets it; without it
    /// the answer is an estimate from the font size, good enough for layouts that no one draws.
    using TextMeasureSource =
        std::function<TextMetrics(std::string_view utf8, float pixelSize, float wrapWidth)>;
    void SetTextMeasureSource(TextMeasureSource source) { textMeasure_ = std::move(source); }
    TextMetrics MeasureText(std::string_view utf8, float pixelSize, float wrapWidth) const;

    /// The event system that handles the pointer (the first enabled one), or null.
    EventSystem* eventSystem() const;

    // Kept up to date by the components themselves.
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);
    void RequestNativeSize(Image& image);

private:
    void SortCanvases() const;

    Engine& engine_;
    int overlayPass_ = 0;
    std::vector<Weak<Canvas>> canvases_;  // in the order they were enabled
    mutable std::vector<Canvas*> order_;  // root canvases by sort order, rebuilt per use
    std::vector<Weak<EventSystem>> eventSystems_;
    std::vector<Weak<Image>> nativeSizeRequests_;
    SpriteSizeSource spriteSize_;
    TextMeasureSource textMeasure_;
    Weak<GameObject> ownEventSystem_;
};

}  // namespace engine
