#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ArtPrefetch.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PaintTextures.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpritePlacement.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Texture;

namespace engine {

class Camera;
class Component;
class Engine;
class GameObject;
class PaintLayerView;
class ParticleSystem;
class SpriteRenderer;

/// Which SDL renderer a window draws with: `Software` always works; `Auto` lets SDL choose (usually GPU
/// accelerated) and falls back to software.
enum class RendererKind { Auto, Software };

struct WindowOptions {
    std::string title = "Happy Teeth";
    int width = 1280;  // window pixels, before a portrait screen turns it
    int height = 720;
    bool fullscreen = false;  // borderless desktop fullscreen
    RendererKind kind = RendererKind::Auto;
    bool vsync = true;
};

/// One pixel read back from the frame.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// One texture copy as handed to SDL, in output pixels. Recorded on request (tests, the benchmark).
struct DrawCall {
    const void* texture = nullptr;  // SDL_Texture*
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float x = 0, y = 0, w = 0, h = 0;
    float cx = 0, cy = 0;
    float angle = 0;  // degrees clockwise
    bool flipH = false;
    bool flipV = false;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Draws the loaded scenes and the overlays, into a window or into an image in memory.
///
/// How the app drives it:
///   - Make it once the engine exists: `Renderer::CreateHeadless(engine)` for tests, CI and scripted runs
///     (no SDL video at all: a software renderer on an ARGB image of the screen's size), or
///     `Renderer::CreateWindowed(engine, options, &error)` for a person (opens SDL video and a window).
///     It hooks itself into the engine's Render phase, so every `engine.Step()` draws a frame (headless:
///     only with `SetDrawEveryFrame(true)`; otherwise `SaveScreenshot` or `RenderNow` draw on demand).
///     Destroy it before the engine.
///   - Windowed, each loop iteration: poll SDL events; hand each to `HandleEvent` (resizes, lost
///     textures); map mouse positions with `WindowToScreen` (mouse events stay in window pixels: no
///     SDL logical size is set); call `ToggleFullscreen()` on F11; run `engine.Step(dt)`; then
///     `Present()`. Touch events are 0..1 of the window: multiply by the window size first.
///   - UI image sizes: `SpriteSize(sprite)` answers outside drawing too (a UI system's sprite size
///     source can call it).
///   - `SaveScreenshot(path)` draws the current state and writes a PNG of the screen's size.
///   - A portrait screen (`engine.screen().SetOrientation(Portrait)`) turns the window to portrait
///     proportions on the next frame; the picture is letterboxed, never stretched.
///
/// World drawing: every live `SpriteRenderer`, `ParticleSystem` and `PaintLayerView` of the loaded scenes,
/// seen through the main camera, ordered by sorting order, then order in layer, then depth (greater z
/// first), then hierarchy order. The stamps of a `PaintLayer` (its object's and descendants' sprites and
/// particles on its layer) are left out: they draw into the layer instead. Then `Overlays(engine)` draw in
/// screen pixels through a `RenderContext`.
class Renderer {
public:
    static std::unique_ptr<Renderer> CreateHeadless(Engine& engine);
    /// nullptr, with `error` saying why, when no window can be opened (no display).
    static std::unique_ptr<Renderer> CreateWindowed(Engine& engine, const WindowOptions& options,
                                                    std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer that lives now (the most recently made one); nullptr when there is none.
    static Renderer* Current();

    /// Draws one frame of `engine` (which must be the renderer's own). The Render phase calls this.
    void Render(Engine& engine);
    /// Draws the current state now, whatever `drawEveryFrame` says.
    void RenderNow();
    /// Headless runs skip drawing frames nobody looks at unless this is set; windows always draw.
    void SetDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    bool drawEveryFrame() const { return drawEveryFrame_; }
    /// Shows the drawn frame in the window; does nothing headless.
    void Present();

    /// Handles window and render-device events: size changes and lost textures. Returns whether the event
    /// concerned the renderer; input events are the app's.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    bool fullscreen() const;
    /// Window pixels (origin top-left, as SDL's mouse events give them) to engine screen pixels (origin
    /// bottom-left), through the letterbox. Headless: the image's pixels, flipped vertically.
    Vec2 WindowToScreen(int wx, int wy) const;

    /// Draws the current state and writes it as a PNG of the screen's size. Creates the folder if needed.
    /// False when the file cannot be written: `error` then says why, or, without `error`, a warning
    /// does.
    bool SaveScreenshot(const std::filesystem::path& png, std::string* error = nullptr);
    /// A pixel of the last drawn frame, in screen pixels from the bottom-left corner.
    Rgba8 ReadPixel(int x, int y);

    /// Colour behind the world; the letterbox bars are black.
    void SetClearColor(Color c) { clearColor_ = c; }
    Color clearColor() const { return clearColor_; }

    /// Resource paths of sprites asked for that could not be loaded (each logged once).
    const std::vector<std::string>& missingTextures() const { return textures_.missing(); }
    /// Keeps rasterised art in `dir` between runs (the cache folder), within `budgetBytes`; empty keeps none.
    void SetArtCache(std::filesystem::path dir,
                     std::uintmax_t budgetBytes = RasterDiskCache::kDefaultBudgetBytes) {
        textures_.SetDiskCache(std::move(dir), budgetBytes);
    }
    /// Native size of a sprite in pixels: its rect, or the whole picture; zero when it cannot be loaded.
    Vec2 SpriteSize(const Sprite& sprite);
    /// How text of `pixelSize` screen pixels wraps at `wrapWidth` (0: only at line breaks), in screen
    /// pixels, as DrawText lays it out; outside drawing too. Zero without a font.
    TextMetrics MeasureText(std::string_view utf8, float pixelSize, float wrapWidth);
    RenderContext& context();
    bool hasFont() const { return text_.hasFont(); }
    const FontChoice& font() const { return text_.font(); }
    bool headless() const { return !window_; }

    struct FrameStats {
        long long framesDrawn = 0;     // since creation
        int sprites = 0;               // sprite renderers drawn in the last frame
        int particles = 0;             // particles drawn in the last frame
        int drawCalls = 0;             // texture copies and fills in the last frame
        int textureSwitches = 0;       // copies whose texture differs from the copy before
        int scaledCopies = 0;          // copies not drawn one to one: scaled or turned (slow in software)
        long long textRasterised = 0;  // texts rasterised since creation (text cache misses)
    };
    const FrameStats& stats() const { return stats_; }
    /// Keeps the last frame's texture copies for inspection (`recordedDrawCalls`).
    void SetRecordDrawCalls(bool record) { recordDrawCalls_ = record; }
    const std::vector<DrawCall>& recordedDrawCalls() const { return recorded_; }

    /// The SDL objects, for the app's own needs (window id, event filtering); owned by the renderer.
    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdl_.get(); }

private:
    class Context;
    enum class ItemKind : std::uint8_t { Sprite, Particles, Paint };
    struct Item {
        int sortingOrder = 0;
        int orderInLayer = 0;
        float z = 0;
        int hierarchy = 0;
        ItemKind kind = ItemKind::Sprite;
        const Component* component = nullptr;
        const TextureEntry* texture = nullptr;
        // Sprites: world placement, resolved to the screen once the camera is known.
        Vec3 position;
        SpriteAxes axes;
        Vec2 worldSize;
        Vec2 pivot;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // sprites: native pixels, rows from the top
        float pixelsPerUnit = 100;
        Color tint;
        SpritePlacement placement;
        PixelBounds bounds;
    };
    struct View {
        Vec2 camera;          // world position the screen centre shows
        float pixelsPerUnit;  // screen pixels per world unit
        float screenW;
        float screenH;
    };

    Renderer(Engine& engine, bool headless);
    bool MakeHeadlessTarget(int w, int h);
    void AttachSdlRenderer();
    void ForgetTextures();
    void PrepareTarget();
    void Clear();
    struct CameraSearch {
        Camera* tagged = nullptr;
        Camera* untagged = nullptr;
        int taggedCount = 0;
        int untaggedCount = 0;
    };
    /// `paintLayers`: bits of the object layers whose sprites paint into a layer above `obj`.
    void Collect(GameObject& obj, CameraSearch& cameras, std::uint32_t paintLayers);
    void AddSprite(const SpriteRenderer& sr);
    void AddPaint(const PaintLayerView& view);
    void AddParticles(const ParticleSystem& ps);
    /// The world's art scale, from the screen pixels a native art pixel covers through `camera`.
    void ChooseWorldScale(Camera& camera, float pixels);
    /// Sets the texture cache's scale for world art of `spritePixelsPerUnit`, and returns it.
    float WorldArtScale(float spritePixelsPerUnit);
    /// The world's scale over the camera's of this frame: below 1 while a zoom in has not been taken.
    float ZoomedOut() const;
    void ResolveSprites(const View& view);
    void GroupByTexture();
    void DrawItems(const View& view);
    void DrawParticles(const ParticleSystem& ps, const View& view);
    /// One texture copy; the rectangle is in output pixels (the letterbox already applied).
    /// `opaque`: the texture has no transparent pixel, so drawn at full alpha it is copied, not blended.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FPoint& centre,
              float angle, bool flipH, bool flipV, Color tint, bool opaque = false);
    /// Draws an upright copy of a picture of one colour as a filled rectangle; false (nothing drawn) for
    /// any other picture.
    bool FillOneColour(const TextureRaster& raster, const SDL_Rect& src, const SDL_FRect& dst, Color tint);
    /// Screen pixels (top-left origin) to output pixels.
    SDL_FRect ToOutput(float x, float y, float w, float h) const;
    const TextureEntry* SoftDot();
    void FollowOrientation();

    Engine& engine_;
    int hook_ = 0;
    bool videoStarted_ = false;
    WindowPtr window_;
    SurfacePtr surface_;  // headless: what the renderer is made on; it draws into `target_`
    // Declared before the caches that hold its textures, so that the textures are destroyed first.
    SdlRendererPtr sdl_;
    TexturePtr target_;  // headless: the screen's image
    TextureCache textures_;
    ArtPrefetch prefetch_;
    TextCache text_;
    PaintTextures paint_;
    TextureEntry softDot_;
    std::unique_ptr<Context> context_;

    Color clearColor_ = Color::Rgb(198, 236, 224);
    bool drawEveryFrame_ = true;
    bool smooth_ = false;  // linear texture scaling (GPU renderers); nearest in software
    bool recordDrawCalls_ = false;
    int targetW_ = 0;  // screen size the target was laid out for
    int targetH_ = 0;
    Letterbox letterbox_;
    const SDL_Texture* lastTexture_ = nullptr;
    int hierarchyCounter_ = 0;
    std::vector<Item> items_;
    std::vector<const TextureEntry*> hidden_;  // sprites drawn invisible this frame, while art is noted
    std::vector<DrawCall> recorded_;
    FrameStats stats_;
    // The world's art scale (output pixels per native pixel at 100 pixels per unit), what it was chosen
    // for, and a scale the camera has asked for over the last frames.
    float worldPixels_ = 1;
    float cameraPixels_ = 0;  // what the camera of this frame asks for
    Weak<Camera> worldCamera_;
    int worldForW_ = 0;
    int worldForH_ = 0;
    float worldForLetterbox_ = 0;
    float pendingPixels_ = 0;
    int pendingFrames_ = 0;
    // The scene drawn, and the cache frame it began at.
    const void* sceneDrawn_ = nullptr;
    std::uint64_t sceneFrom_ = 0;
};

}  // namespace engine
