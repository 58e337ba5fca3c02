#include "engine/render/Renderer.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OverlayPasses.h"
#include "engine/render/PaintLayer.h"
#include "engine/render/PaintLayerView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

Renderer* g_current = nullptr;

// How far ahead, among sprites of equal sort keys, a copy of the same texture is looked for to draw it
// next. Bounded so that grouping stays linear in the number of sprites.
constexpr int kGroupLookahead = 32;
// Soft round dot for particles without a sprite, pixels across.
constexpr int kDotSize = 64;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Art is made at 100 pixels per world unit (a sprite's own pixels per unit where it says so).
constexpr float kArtPixelsPerUnit = 100;
// A world scale that the camera asks for is taken after it has held this many frames: a short zoom is
// drawn from the pictures made for before it, not rasterised again at every step.
constexpr int kSteadyScaleFrames = 20;

// The scale SVGs are rasterised at to be drawn one to one where a native pixel covers `pixels` output
// pixels: rounded to thousandths, close enough that a picture 1000 pixels across still lands within the
// pixel that a one-to-one copy allows.
float ArtScaleFor(float pixels) {
    return std::max(TextureCache::kSmallestScale, std::round(pixels * 1000.0f) / 1000.0f);
}

// The part `rect` of a picture (native pixels from the bottom-left corner, whole picture when empty), in
// native pixels whose rows count from the top.
SDL_Rect NativeRect(const TextureEntry& e, const PixelRect& rect) {
    if (rect.w > 0 && rect.h > 0) {
        const int x = std::clamp(rect.x, 0, e.nativeW);
        const int bottom = std::clamp(rect.y, 0, e.nativeH);
        const int w = std::clamp(rect.w, 0, e.nativeW - x);
        const int h = std::clamp(rect.h, 0, e.nativeH - bottom);
        return {x, e.nativeH - bottom - h, w, h};
    }
    return {0, 0, e.nativeW, e.nativeH};
}

// A part in native pixels, in the pixels of one rasterisation of the picture.
SDL_Rect InRaster(const TextureEntry& e, const TextureRaster& r, const SDL_Rect& part) {
    if (r.w == e.nativeW && r.h == e.nativeH) {
        return part;
    }
    const float fx = static_cast<float>(r.w) / static_cast<float>(std::max(1, e.nativeW));
    const float fy = static_cast<float>(r.h) / static_cast<float>(std::max(1, e.nativeH));
    return {static_cast<int>(std::lround(static_cast<float>(part.x) * fx)),
            static_cast<int>(std::lround(static_cast<float>(part.y) * fy)),
            static_cast<int>(std::lround(static_cast<float>(part.w) * fx)),
            static_cast<int>(std::lround(static_cast<float>(part.h) * fy))};
}

// Output pixels per native pixel of a copy of `part` drawn `w` x `h`: the smaller of the two, so that a
// picture stretched one way (a caption's plate) is not made huge.
float Shown(const SDL_Rect& part, float w, float h) {
    if (part.w <= 0 || part.h <= 0) {
        return 0;
    }
    return std::min(w / static_cast<float>(part.w), h / static_cast<float>(part.h));
}

}  // namespace

// --- the context overlays draw through -------------------------------------------------------------

class Renderer::Context final : public RenderContext {
public:
    explicit Context(Renderer& r) : r_(r) {}

    void DrawSprite(const Sprite& sprite, const ScreenRect& dst, Color tint, float rotationDeg) override {
        if (sprite.empty() || !r_.sdl_) {
            return;
        }
        const TextureEntry* e = r_.textures_.Get(sprite.texture);
        if (e == nullptr) {
            return;
        }
        const float base = ArtScaleFor(artScale_ * r_.letterbox_.scale);
        r_.textures_.SetSvgScale(base);
        if (tint.a <= 0 || dst.w == 0 || dst.h == 0) {
            r_.textures_.Note(*e);  // shown later, most likely: made ahead with the scene's art
            return;
        }
        const SDL_Rect part = NativeRect(*e, sprite.rect);
        const float shown =
            Shown(part, std::fabs(dst.w) * r_.letterbox_.scale, std::fabs(dst.h) * r_.letterbox_.scale);
        const TextureRaster* raster = r_.textures_.RasterFor(*e, base, shown);
        if (raster == nullptr) {
            return;
        }
        const SDL_Rect src = InRaster(*e, *raster, part);
        // A negative width or height mirrors the picture inside the rect.
        const float w = std::fabs(dst.w);
        const float h = std::fabs(dst.h);
        const float left = std::min(dst.x, dst.x + dst.w);
        const float bottom = std::min(dst.y, dst.y + dst.h);
        const SDL_FRect out = r_.ToOutput(left, static_cast<float>(r_.targetH_) - bottom - h, w, h);
        const SDL_FPoint centre{out.w * 0.5f, out.h * 0.5f};
        if (rotationDeg != 0 || !r_.FillOneColour(*raster, src, out, tint)) {
            r_.Copy(raster->texture.get(), src, out, centre, -rotationDeg, dst.w < 0, dst.h < 0, tint,
                    raster->opaque);
        }
    }

    void SetArtScale(float screenPixelsPerArtPixel) override {
        artScale_ = screenPixelsPerArtPixel > 0 ? screenPixelsPerArtPixel : 1.0f;
    }
    float artScale() const override { return artScale_; }

    void FillRect(const ScreenRect& dst, Color color) override {
        if (!r_.sdl_ || color.a <= 0 || dst.w <= 0 || dst.h <= 0) {
            return;
        }
        const SDL_FRect out =
            r_.ToOutput(dst.x, static_cast<float>(r_.targetH_) - dst.y - dst.h, dst.w, dst.h);
        SDL_SetRenderDrawBlendMode(r_.sdl_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_.sdl_.get(), ToByte(color.r), ToByte(color.g), ToByte(color.b),
                               ToByte(color.a));
        SDL_RenderFillRectF(r_.sdl_.get(), &out);
        ++r_.stats_.drawCalls;
    }

    void DrawText(std::string_view utf8, const ScreenRect& box, float pixelSize, Color color,
                  TextAlign align) override {
        Text(utf8, box, pixelSize, color, align, nullptr);
    }

    void DrawTextClipped(std::string_view utf8, const ScreenRect& box, float pixelSize, Color color,
                         TextAlign align, const ScreenRect& clip) override {
        Text(utf8, box, pixelSize, color, align, &clip);
    }

    Vec2 SpriteSize(const Sprite& sprite) override { return r_.SpriteSize(sprite); }

private:
    void Text(std::string_view utf8, const ScreenRect& box, float pixelSize, Color color, TextAlign align,
              const ScreenRect* clip) {
        if (!r_.sdl_ || color.a <= 0 || utf8.empty()) {
            return;
        }
        // Rasterised at the output's scale, so text stays crisp in a window of any size.
        const float s = r_.letterbox_.scale;
        const int size = static_cast<int>(std::lround(pixelSize * s));
        const int wrap = box.w > 0 ? std::max(1, static_cast<int>(std::lround(box.w * s))) : 0;
        const TextCache::Entry* e = r_.text_.Get(utf8, size, wrap, align);
        if (e == nullptr) {
            return;
        }
        const SDL_FRect area =
            r_.ToOutput(box.x, static_cast<float>(r_.targetH_) - box.y - box.h, box.w, box.h);
        const float ew = static_cast<float>(e->w);
        const float eh = static_cast<float>(e->h);
        float x = area.x;
        if (align == TextAlign::Center) {
            x = area.x + (area.w - ew) * 0.5f;
        } else if (align == TextAlign::Right) {
            x = area.x + area.w - ew;
        }
        SDL_FRect out{std::round(x), std::round(area.y + (area.h - eh) * 0.5f), ew, eh};
        SDL_Rect src{0, 0, e->w, e->h};
        if (clip != nullptr) {
            // The text is drawn one to one: cut its texture along the clip, in whole output pixels.
            const SDL_FRect c =
                r_.ToOutput(clip->x, static_cast<float>(r_.targetH_) - clip->y - clip->h, clip->w, clip->h);
            const float left = std::max(out.x, std::round(c.x));
            const float top = std::max(out.y, std::round(c.y));
            const float right = std::min(out.x + out.w, std::round(c.x + c.w));
            const float bottom = std::min(out.y + out.h, std::round(c.y + c.h));
            if (right <= left || bottom <= top) {
                return;
            }
            src = {static_cast<int>(left - out.x), static_cast<int>(top - out.y),
                   static_cast<int>(right - left), static_cast<int>(bottom - top)};
            out = {left, top, right - left, bottom - top};
        }
        r_.Copy(e->texture.get(), src, out, SDL_FPoint{0, 0}, 0, false, false, color);
    }

    Renderer& r_;
    float artScale_ = 1;
};

TextMetrics Renderer::MeasureText(std::string_view utf8, float pixelSize, float wrapWidth) {
    // Laid out as DrawText rasterises it, at the output's scale, so both wrap alike.
    const float s = letterbox_.scale > 0 ? letterbox_.scale : 1.0f;
    const int size = static_cast<int>(std::lround(pixelSize * s));
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth * s))) : 0;
    const TextCache::Entry* e = text_.Layout(utf8, size, wrap, TextAlign::Left);
    if (e == nullptr) {
        return {};
    }
    return {{static_cast<float>(e->w) / s, static_cast<float>(e->h) / s},
            static_cast<float>(e->lineHeight) / s,
            e->lines};
}

// --- creation --------------------------------------------------------------------------------------

Renderer::Renderer(Engine& engine, bool headless)
    : engine_(engine), textures_(engine.assetDir()), paint_(engine.assetDir()), drawEveryFrame_(!headless) {
    context_ = std::make_unique<Context>(*this);
    hook_ = engine_.AddPhaseHook(FramePhase::Render, [this] {
        if (drawEveryFrame_) {
            Render(engine_);
        }
    });
    g_current = this;
    // PNG support is loaded on demand by SDL_image too; asking once up front makes failures visible.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning("SDL_image has no PNG support: {}", IMG_GetError());
    }
}

Renderer::~Renderer() {
    engine_.RemovePhaseHook(hook_);
    if (g_current == this) {
        g_current = nullptr;
    }
    ForgetTextures();
    target_.reset();
    sdl_.reset();
    window_.reset();
    surface_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Renderer* Renderer::Current() {
    return g_current;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(Engine& engine) {
    std::unique_ptr<Renderer> r(new Renderer(engine, true));
    if (!r->MakeHeadlessTarget(engine.screen().width(), engine.screen().height())) {
        return nullptr;
    }
    return r;
}

bool Renderer::MakeHeadlessTarget(int w, int h) {
    targetW_ = w;
    targetH_ = h;
    letterbox_ = Letterbox::Fit(w, h, w, h);
    auto fail = [this] {
        ForgetTextures();
        target_.reset();
        sdl_.reset();
        return false;
    };
    if (w <= 0 || h <= 0) {
        Log::Error("cannot draw a {}x{} screen", w, h);
        return fail();
    }
    // The image is a render target of one software renderer that lives as long as this, so that a turn
    // to portrait makes a new image but keeps every texture.
    if (!sdl_) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface_) {
            Log::Error("cannot make an image to draw into: {}", SDL_GetError());
            return fail();
        }
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!sdl_) {
            Log::Error("cannot make a software renderer: {}", SDL_GetError());
            return fail();
        }
        AttachSdlRenderer();
    }
    SDL_SetRenderTarget(sdl_.get(), nullptr);
    target_.reset();
    // ARGB8888: the format SDL's software blitters have fast paths for.
    target_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target_ || SDL_SetRenderTarget(sdl_.get(), target_.get()) != 0) {
        Log::Error("cannot make a {}x{} image to draw into: {}", w, h, SDL_GetError());
        return fail();
    }
    return true;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(Engine& engine, const WindowOptions& options,
                                                   std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Renderer> {
        Log::Error("no window: {}", why);
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(SDL_GetError());
    }
    std::unique_ptr<Renderer> r(new Renderer(engine, false));
    r->videoStarted_ = true;
    // SDL falls back on drivers that show nothing when there is no display; unless asked for by name
    // (SDL_VIDEODRIVER), those count as no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        return fail("no display; only the " + driver + " video driver is available");
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Software drawing on X11 goes straight to the window, not through an emulated GL framebuffer.
    auto softwareHints = [&driver] {
        if (driver == "x11") {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    };
    const Screen& screen = engine.screen();
    int w = std::max(1, options.width);
    int h = std::max(1, options.height);
    if ((screen.height() > screen.width()) != (h > w)) {
        std::swap(w, h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (options.kind == RendererKind::Software) {
        softwareHints();
    }
    r->window_.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!r->window_) {
        return fail(SDL_GetError());
    }
    if (options.kind == RendererKind::Auto) {
        r->sdl_.reset(
            SDL_CreateRenderer(r->window_.get(), -1,
                               SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
        if (!r->sdl_) {
            Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
            softwareHints();
        }
    }
    if (!r->sdl_) {
        r->sdl_.reset(SDL_CreateRenderer(r->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!r->sdl_) {
        return fail(SDL_GetError());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->sdl_.get(), &info);
    Log::Info("window {}x{}: video driver {}, renderer {}", w, h, driver,
              info.name != nullptr ? info.name : "?");
    r->targetW_ = screen.width();
    r->targetH_ = screen.height();
    r->AttachSdlRenderer();
    return r;
}

void Renderer::AttachSdlRenderer() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.get(), &info);
    smooth_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    textures_.SetRenderer(sdl_.get());
    textures_.SetSmoothScaling(smooth_);
    text_.SetRenderer(sdl_.get());
    paint_.SetRenderer(sdl_.get(), smooth_);
}

void Renderer::ForgetTextures() {
    textures_.Clear();
    text_.Clear();
    paint_.Clear();
    softDot_ = {};
}

// --- the window ------------------------------------------------------------------------------------

bool Renderer::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // The letterbox follows the drawable size, read every frame.
            return window_ && event.window.windowID == SDL_GetWindowID(window_.get());
        case SDL_RENDER_TARGETS_RESET:
            return true;
        case SDL_RENDER_DEVICE_RESET:
            ForgetTextures();  // reloaded on next use
            return true;
        default:
            return false;
    }
}

void Renderer::ToggleFullscreen() {
    if (window_) {
        SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

bool Renderer::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Renderer::FollowOrientation() {
    if ((SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const bool wantPortrait = targetH_ > targetW_;
    if (wantPortrait != (h > w) && w != h) {
        SDL_SetWindowSize(window_.get(), h, w);
    }
}

Vec2 Renderer::WindowToScreen(int wx, int wy) const {
    const float fx = static_cast<float>(wx);
    const float fy = static_cast<float>(wy);
    const int sw = engine_.screen().width();
    const int sh = engine_.screen().height();
    if (!window_) {
        return {fx, static_cast<float>(sh) - fy};
    }
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(sdl_.get(), &ow, &oh);
    return Letterbox::WindowToScreen(fx, fy, ww, wh, ow, oh, sw, sh);
}

void Renderer::Present() {
    if (window_ && sdl_) {
        SDL_RenderPresent(sdl_.get());
    }
}

// --- a frame ---------------------------------------------------------------------------------------

void Renderer::RenderNow() {
    Render(engine_);
}

void Renderer::PrepareTarget() {
    const int sw = engine_.screen().width();
    const int sh = engine_.screen().height();
    if (!window_) {
        if (sw != targetW_ || sh != targetH_) {
            MakeHeadlessTarget(sw, sh);  // a turn to portrait: a new image, the same textures
        }
        return;
    }
    if (sw != targetW_ || sh != targetH_) {
        targetW_ = sw;
        targetH_ = sh;
        FollowOrientation();
    }
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(sdl_.get(), &ow, &oh);
    letterbox_ = Letterbox::Fit(ow, oh, sw, sh);
}

void Renderer::Clear() {
    SDL_Renderer* r = sdl_.get();
    SDL_RenderSetClipRect(r, nullptr);
    const Color c = clearColor_;
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const bool bars = letterbox_.x > 0 || letterbox_.y > 0 || letterbox_.w < static_cast<float>(ow) ||
                      letterbox_.h < static_cast<float>(oh);
    if (!bars) {
        SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderClear(r);
        return;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    const SDL_FRect all{letterbox_.x, letterbox_.y, letterbox_.w, letterbox_.h};
    SDL_RenderFillRectF(r, &all);
    // Nothing drawn spills into the bars.
    const SDL_Rect clip{static_cast<int>(letterbox_.x), static_cast<int>(letterbox_.y),
                        static_cast<int>(letterbox_.w), static_cast<int>(letterbox_.h)};
    SDL_RenderSetClipRect(r, &clip);
}

void Renderer::Render(Engine& engine) {
    assert(&engine == &engine_ && "a renderer draws the engine it was made for");
    (void)engine;
    if (!sdl_) {
        return;
    }
    PrepareTarget();
    if (!sdl_) {
        return;
    }
    stats_.sprites = 0;
    stats_.particles = 0;
    stats_.drawCalls = 0;
    stats_.textureSwitches = 0;
    stats_.scaledCopies = 0;
    recorded_.clear();
    lastTexture_ = nullptr;
    hidden_.clear();
    textures_.BeginFrame();
    if (engine_.activeScene() != sceneDrawn_) {
        // Pictures that the scene just left did not draw go: a scene's art is held while it shows and
        // while the one after it loads (a loading screen makes its art ahead), not for the rest of the run.
        sceneDrawn_ = engine_.activeScene();
        textures_.DropUnusedSince(sceneFrom_);
        sceneFrom_ = textures_.frame();
    }
    prefetch_.BeforeDraw(engine_, textures_);
    Clear();

    // Everything that draws, in hierarchy order; the camera is found on the way.
    items_.clear();
    hierarchyCounter_ = 0;
    CameraSearch cameras;
    if (Scene* active = engine_.activeScene()) {
        for (size_t i = 0; i < active->rootCount(); ++i) {
            Collect(*active->root(i), cameras, 0);
        }
    }
    Scene& kept = engine_.persistentScene();
    for (size_t i = 0; i < kept.rootCount(); ++i) {
        Collect(*kept.root(i), cameras, 0);
    }
    Camera* camera = nullptr;
    if (cameras.taggedCount == 1) {
        camera = cameras.tagged;
    } else if (cameras.taggedCount == 0 && cameras.untaggedCount == 1) {
        camera = cameras.untagged;
    } else if (cameras.taggedCount + cameras.untaggedCount > 1) {
        camera = Camera::main(engine_);  // several: the same choice as the game's own code makes
    }

    if (camera != nullptr && camera->orthographicSize > 0) {
        const Vec3 at = camera->transform().position();
        const View view{{at.x, at.y},
                        static_cast<float>(targetH_) / (2 * camera->orthographicSize),
                        static_cast<float>(targetW_),
                        static_cast<float>(targetH_)};
        ChooseWorldScale(*camera, view.pixelsPerUnit * letterbox_.scale / kArtPixelsPerUnit);
        if (!hidden_.empty()) {
            WorldArtScale(kArtPixelsPerUnit);
            for (const TextureEntry* e : hidden_) {
                textures_.Note(*e);
            }
        }
        ResolveSprites(view);
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            if (a.orderInLayer != b.orderInLayer) {
                return a.orderInLayer < b.orderInLayer;
            }
            if (a.z != b.z) {
                return a.z > b.z;  // farther first
            }
            return a.hierarchy < b.hierarchy;
        });
        GroupByTexture();
        DrawItems(view);
    }

    context_->SetArtScale(1);
    Overlays(engine_).DrawAll(*context_);
    prefetch_.AfterDraw(engine_, textures_);
    ++stats_.framesDrawn;
    stats_.textRasterised = text_.rasterisedCount();
}

void Renderer::ChooseWorldScale(Camera& camera, float pixels) {
    cameraPixels_ = pixels;
    const float want = std::round(pixels * 1000.0f) / 1000.0f;
    // A new camera or a new screen takes its scale at once: that is what its art was made ahead for.
    const bool fresh = worldCamera_.Get() != &camera || worldForW_ != targetW_ || worldForH_ != targetH_ ||
                       worldForLetterbox_ != letterbox_.scale;
    if (fresh || want == worldPixels_) {
        worldCamera_ = &camera;
        worldForW_ = targetW_;
        worldForH_ = targetH_;
        worldForLetterbox_ = letterbox_.scale;
        worldPixels_ = want;
        pendingFrames_ = 0;
        return;
    }
    if (want != pendingPixels_) {
        pendingPixels_ = want;
        pendingFrames_ = 0;
    }
    if (++pendingFrames_ >= kSteadyScaleFrames) {
        worldPixels_ = want;
        pendingFrames_ = 0;
    }
}

float Renderer::ZoomedOut() const {
    return cameraPixels_ > 0 ? worldPixels_ / cameraPixels_ : 1.0f;
}

float Renderer::WorldArtScale(float spritePixelsPerUnit) {
    const float scale = ArtScaleFor(worldPixels_ * kArtPixelsPerUnit / spritePixelsPerUnit);
    textures_.SetSvgScale(scale);
    return scale;
}

void Renderer::Collect(GameObject& obj, CameraSearch& cameras, std::uint32_t paintLayers) {
    if (!obj.activeInHierarchy() || obj.IsDestroying()) {
        return;
    }
    for (const auto& owned : obj.components()) {
        const auto* layer = dynamic_cast<const PaintLayer*>(owned.get());
        if (layer != nullptr && layer->isActiveAndEnabled() && layer->layer >= 0 && layer->layer < 32) {
            paintLayers |= 1u << layer->layer;
        }
    }
    const bool stamps = obj.layer() >= 0 && obj.layer() < 32 && (paintLayers & (1u << obj.layer())) != 0;
    for (const auto& owned : obj.components()) {
        Component* c = owned.get();
        if (!c->isActiveAndEnabled() || c->IsDestroying()) {
            continue;
        }
        if (const auto* sr = dynamic_cast<const SpriteRenderer*>(c)) {
            if (!stamps) {
                AddSprite(*sr);
            }
        } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c)) {
            if (!stamps) {
                AddParticles(*ps);
            }
        } else if (const auto* view = dynamic_cast<const PaintLayerView*>(c)) {
            AddPaint(*view);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (obj.CompareTag("MainCamera")) {
                cameras.tagged = cameras.taggedCount++ == 0 ? cam : cameras.tagged;
            } else {
                cameras.untagged = cameras.untaggedCount++ == 0 ? cam : cameras.untagged;
            }
        }
    }
    for (size_t i = 0; i < obj.childCount(); ++i) {
        Collect(*obj.child(i), cameras, paintLayers);
    }
}

void Renderer::AddSprite(const SpriteRenderer& sr) {
    if (sr.sprite.empty()) {
        return;
    }
    // Loaded even when invisible, so that missing art shows in `missingTextures` before a fade-in.
    const TextureEntry* e = textures_.Get(sr.sprite.texture);
    if (e == nullptr) {
        return;
    }
    if (sr.tint.a <= 0) {
        if (textures_.noting()) {
            hidden_.push_back(e);  // listed with the scene's art once the scale is known
        }
        return;
    }
    Item it;
    it.kind = ItemKind::Sprite;
    it.component = &sr;
    it.texture = e;
    it.sortingOrder = sr.sortingOrder;
    it.orderInLayer = sr.orderInLayer;
    it.hierarchy = hierarchyCounter_++;
    const SDL_Rect part = NativeRect(*e, sr.sprite.rect);
    it.srcX = part.x;
    it.srcY = part.y;
    it.srcW = part.w;
    it.srcH = part.h;
    it.pixelsPerUnit = sr.sprite.pixelsPerUnit > 0 ? sr.sprite.pixelsPerUnit : kArtPixelsPerUnit;
    const Vec2 native{static_cast<float>(part.w), static_cast<float>(part.h)};
    it.worldSize = (sr.size.x != 0 || sr.size.y != 0) ? sr.size : native / it.pixelsPerUnit;
    it.pivot = sr.sprite.pivot;
    it.tint = sr.tint;
    const Transform& t = sr.transform();
    it.position = t.position();
    it.z = it.position.z;
    it.axes = AxesOf(t.rotation(), t.lossyScale(), sr.flipX, sr.flipY);
    items_.push_back(it);
}

void Renderer::AddPaint(const PaintLayerView& view) {
    const PaintLayer* layer = view.layer.Get();
    if (layer == nullptr || view.tint.a <= 0 || layer->width() == 0) {
        return;
    }
    Item it;
    it.kind = ItemKind::Paint;
    it.component = &view;
    it.sortingOrder = view.sortingOrder;
    it.orderInLayer = view.orderInLayer;
    it.hierarchy = hierarchyCounter_++;
    // Over the layer's area, upright, whatever the view's own transform.
    const Vec2 size = layer->areaSize();
    it.position = Vec3(layer->areaMin() + size * 0.5f, view.transform().position().z);
    it.z = it.position.z;
    it.worldSize = size;
    it.pivot = {0.5f, 0.5f};
    it.srcW = layer->width();
    it.srcH = layer->height();
    items_.push_back(it);
}

void Renderer::AddParticles(const ParticleSystem& ps) {
    if (ps.particleCount() == 0) {
        return;
    }
    Item it;
    it.kind = ItemKind::Particles;
    it.component = &ps;
    it.sortingOrder = ps.sortingOrder;
    it.orderInLayer = ps.orderInLayer;
    it.hierarchy = hierarchyCounter_++;
    it.z = ps.transform().position().z;
    items_.push_back(it);
}

void Renderer::ResolveSprites(const View& view) {
    const PixelBounds screenBox{0, 0, view.screenW, view.screenH};
    for (Item& it : items_) {
        if (it.kind == ItemKind::Particles) {
            // Particles spread anywhere: treated as covering the screen, so nothing is moved past them.
            it.bounds = screenBox;
            it.placement.visible = true;
            continue;
        }
        const Vec2 pivot{(it.position.x - view.camera.x) * view.pixelsPerUnit + view.screenW * 0.5f,
                         (it.position.y - view.camera.y) * view.pixelsPerUnit + view.screenH * 0.5f};
        it.placement = PlaceSprite(pivot, view.screenH, it.axes, it.worldSize * view.pixelsPerUnit, it.pivot);
        it.bounds = BoundsOf(it.placement);
        if (it.placement.visible && !it.bounds.Overlaps(screenBox)) {
            it.placement.visible = false;  // off screen
        }
    }
    std::erase_if(items_, [](const Item& it) { return !it.placement.visible; });
}

void Renderer::GroupByTexture() {
    // Within a run of equal sort keys the hierarchy order only matters where sprites overlap. A later
    // sprite of the texture just drawn moves up when it overlaps none of the sprites it would pass.
    const size_t n = items_.size();
    size_t runStart = 0;
    for (size_t i = 1; i <= n; ++i) {
        const bool runEnds = i == n || items_[i].sortingOrder != items_[runStart].sortingOrder ||
                             items_[i].orderInLayer != items_[runStart].orderInLayer ||
                             items_[i].z != items_[runStart].z;
        if (!runEnds) {
            continue;
        }
        for (size_t k = runStart + 1; k < i; ++k) {
            const TextureEntry* want = items_[k - 1].texture;
            if (want == nullptr || items_[k].texture == want) {
                continue;
            }
            const size_t end = std::min(i, k + kGroupLookahead);
            for (size_t j = k + 1; j < end; ++j) {
                if (items_[j].texture != want) {
                    continue;
                }
                bool clear = true;
                for (size_t m = k; m < j && clear; ++m) {
                    clear = !items_[j].bounds.Overlaps(items_[m].bounds);
                }
                if (clear) {
                    std::rotate(items_.begin() + static_cast<std::ptrdiff_t>(k),
                                items_.begin() + static_cast<std::ptrdiff_t>(j),
                                items_.begin() + static_cast<std::ptrdiff_t>(j + 1));
                }
                break;  // the first copy of the texture decides: passing it would reorder equal textures
            }
        }
        runStart = i;
    }
}

SDL_FRect Renderer::ToOutput(float x, float y, float w, float h) const {
    const float s = letterbox_.scale;
    return {letterbox_.x + x * s, letterbox_.y + y * s, w * s, h * s};
}

void Renderer::DrawItems(const View& view) {
    for (const Item& it : items_) {
        if (it.kind == ItemKind::Particles) {
            DrawParticles(*static_cast<const ParticleSystem*>(it.component), view);
            continue;
        }
        const SpritePlacement& p = it.placement;
        const SDL_FRect out = ToOutput(p.x, p.y, p.w, p.h);
        const SDL_FPoint centre{p.cx * letterbox_.scale, p.cy * letterbox_.scale};
        if (it.kind == ItemKind::Paint) {
            if (SDL_Texture* t = paint_.Get(*static_cast<const PaintLayerView*>(it.component))) {
                Copy(t, SDL_Rect{0, 0, it.srcW, it.srcH}, out, centre, 0, false, false, Color::White());
            }
            continue;
        }
        // Measured against the world's scale, not the camera's of this frame: a zoom does not ask for
        // bigger pictures until it holds.
        const float shown =
            Shown(SDL_Rect{0, 0, it.srcW, it.srcH}, std::fabs(out.w), std::fabs(out.h)) * ZoomedOut();
        const TextureRaster* raster =
            textures_.RasterFor(*it.texture, WorldArtScale(it.pixelsPerUnit), shown);
        if (raster == nullptr) {
            continue;
        }
        const SDL_Rect src = InRaster(*it.texture, *raster, SDL_Rect{it.srcX, it.srcY, it.srcW, it.srcH});
        if (p.angle != 0 || !FillOneColour(*raster, src, out, it.tint)) {
            Copy(raster->texture.get(), src, out, centre, p.angle, p.flipH, p.flipV, it.tint, raster->opaque);
        }
        ++stats_.sprites;
    }
}

void Renderer::DrawParticles(const ParticleSystem& ps, const View& view) {
    const TextureEntry* e = ps.sprite.empty() ? SoftDot() : textures_.Get(ps.sprite.texture);
    if (e == nullptr) {
        return;
    }
    // Made for the world's scale, or for the largest particle where they show bigger (smoke puffs).
    const SDL_Rect part = NativeRect(*e, ps.sprite.rect);
    float largest = 0;
    for (const Particle& p : ps.particles()) {
        largest = std::max(largest, p.size);
    }
    const float across = largest * view.pixelsPerUnit * letterbox_.scale;
    const float shown =
        Shown(part, across, across * static_cast<float>(part.h) / static_cast<float>(std::max(1, part.w))) *
        ZoomedOut();
    const float base =
        WorldArtScale(ps.sprite.pixelsPerUnit > 0 ? ps.sprite.pixelsPerUnit : kArtPixelsPerUnit);
    const TextureRaster* raster = textures_.RasterFor(*e, base, shown);
    if (raster == nullptr) {
        return;
    }
    const SDL_Rect src = InRaster(*e, *raster, part);
    const float aspect = part.w > 0 ? static_cast<float>(part.h) / static_cast<float>(part.w) : 1.0f;
    for (const Particle& p : ps.particles()) {
        Color c = p.color;
        if (ps.fadeOut && p.startLifetime > 0) {
            c.a *= Clamp01(p.remainingLifetime / p.startLifetime);
        }
        const float w = p.size * view.pixelsPerUnit;
        const float h = w * aspect;
        if (c.a <= 0 || !(w > 0)) {
            continue;
        }
        const Vec3 world = ps.ToWorld(p.position);
        const float sx = (world.x - view.camera.x) * view.pixelsPerUnit + view.screenW * 0.5f - w * 0.5f;
        const float sy =
            view.screenH - ((world.y - view.camera.y) * view.pixelsPerUnit + view.screenH * 0.5f) - h * 0.5f;
        if (sx + w < 0 || sy + h < 0 || sx > view.screenW || sy > view.screenH) {
            continue;
        }
        Copy(raster->texture.get(), src, ToOutput(sx, sy, w, h), SDL_FPoint{0, 0}, 0, false, false, c);
        ++stats_.particles;
    }
}

void Renderer::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const SDL_FPoint& centre,
                    float angle, bool flipH, bool flipV, Color tint, bool opaque) {
    const Uint8 r = ToByte(tint.r);
    const Uint8 g = ToByte(tint.g);
    const Uint8 b = ToByte(tint.b);
    const Uint8 a = ToByte(tint.a);
    if (a == 0 || texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    // Turned, a copy has corners outside the picture: those must blend.
    const bool copied = opaque && a == 255 && angle == 0;
    SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect at = dst;
    if (!smooth_) {
        // The software renderer truncates to whole pixels; rounding both edges instead keeps sprites
        // that touch seamless and treats negative coordinates like positive ones.
        const float x0 = std::round(dst.x);
        const float y0 = std::round(dst.y);
        at = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (at.w <= 0 || at.h <= 0) {
            return;
        }
        // A picture rasterised at its drawn size still lands a pixel wider or narrower now and then, as
        // its edges round; drawn a pixel off one to one it costs a scaled blit (many times a plain one),
        // so such a copy is drawn at the texture's own size, about the same centre.
        const auto near = [](float drawn, int own) {
            return std::fabs(drawn - static_cast<float>(own)) <= 1.0f + static_cast<float>(own) / 1000.0f;
        };
        if (angle == 0 && near(at.w, src.w) && near(at.h, src.h)) {
            const float w = static_cast<float>(src.w);
            const float h = static_cast<float>(src.h);
            at = {std::round(dst.x + (dst.w - w) * 0.5f), std::round(dst.y + (dst.h - h) * 0.5f), w, h};
        }
    }
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(sdl_.get(), texture, &src, &at);
    } else {
        SDL_RenderCopyExF(sdl_.get(), texture, &src, &at, angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++stats_.drawCalls;
    if (angle != 0 || static_cast<float>(src.w) != at.w || static_cast<float>(src.h) != at.h) {
        ++stats_.scaledCopies;
    }
    if (texture != lastTexture_) {
        ++stats_.textureSwitches;
        lastTexture_ = texture;
    }
    if (recordDrawCalls_) {
        recorded_.push_back(DrawCall{texture, src.x, src.y, src.w, src.h, at.x, at.y, at.w, at.h, centre.x,
                                     centre.y, angle, flipH, flipV, r, g, b, a});
    }
}

bool Renderer::FillOneColour(const TextureRaster& raster, const SDL_Rect& src, const SDL_FRect& dst,
                             Color tint) {
    if (!raster.oneColour) {
        return false;
    }
    const Color c = raster.colour;
    const Uint8 r = ToByte(c.r * tint.r);
    const Uint8 g = ToByte(c.g * tint.g);
    const Uint8 b = ToByte(c.b * tint.b);
    const Uint8 a = ToByte(c.a * tint.a);
    if (a == 0) {
        return true;
    }
    SDL_SetRenderDrawBlendMode(sdl_.get(), a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_.get(), r, g, b, a);
    // A picture of one colour (a dimming cover) blends the same as a filled rectangle, which software
    // draws many times faster than a scaled copy. Edges round as a copy's do.
    SDL_FRect at = dst;
    if (!smooth_) {
        const float x0 = std::round(dst.x);
        const float y0 = std::round(dst.y);
        at = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    SDL_RenderFillRectF(sdl_.get(), &at);
    ++stats_.drawCalls;
    if (recordDrawCalls_) {
        recorded_.push_back(DrawCall{raster.texture.get(), src.x, src.y, src.w, src.h, at.x, at.y, at.w, at.h,
                                     0, 0, 0, false, false, r, g, b, a});
    }
    return true;
}

const TextureEntry* Renderer::SoftDot() {
    TextureRaster& dot = softDot_.rasters[0];
    if (dot.texture) {
        return &softDot_;
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        return nullptr;
    }
    const float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, ToByte(fall * fall));
        }
    }
    dot.texture.reset(SDL_CreateTextureFromSurface(sdl_.get(), s.get()));
    if (!dot.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(dot.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dot.texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    softDot_.nativeW = dot.w = kDotSize;
    softDot_.nativeH = dot.h = kDotSize;
    dot.scaleMilli = 1000;
    return &softDot_;
}

// --- reading back ----------------------------------------------------------------------------------

Vec2 Renderer::SpriteSize(const Sprite& sprite) {
    if (sprite.empty() || !sdl_) {
        return {};
    }
    const TextureEntry* e = textures_.Get(sprite.texture);
    if (e == nullptr) {
        return {};
    }
    const SDL_Rect part = NativeRect(*e, sprite.rect);
    return {static_cast<float>(part.w), static_cast<float>(part.h)};
}

RenderContext& Renderer::context() {
    return *context_;
}

Rgba8 Renderer::ReadPixel(int x, int y) {
    if (!sdl_) {
        return {};
    }
    const float s = letterbox_.scale;
    const SDL_Rect at{
        static_cast<int>(std::floor(letterbox_.x + (static_cast<float>(x) + 0.5f) * s)),
        static_cast<int>(std::floor(letterbox_.y + (static_cast<float>(targetH_ - y) - 0.5f) * s)), 1, 1};
    Uint8 px[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(sdl_.get(), &at, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) {
        return {};
    }
    return {px[0], px[1], px[2], px[3]};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png, std::string* error) {
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        } else {
            Log::Warning("screenshot {} not saved: {}", png.string(), why);
        }
        return false;
    };
    if (!sdl_) {
        return fail("no renderer");
    }
    RenderNow();
    std::error_code ec;
    if (png.has_parent_path()) {
        std::filesystem::create_directories(png.parent_path(), ec);
    }
    SDL_RenderFlush(sdl_.get());
    SurfacePtr shot;
    SDL_Surface* out = nullptr;
    if (!window_) {
        shot.reset(SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot || SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) != 0) {
            return fail(fmt::format("cannot read the frame: {}", SDL_GetError()));
        }
        out = shot.get();
    } else {
        const SDL_Rect area{static_cast<int>(letterbox_.x), static_cast<int>(letterbox_.y),
                            static_cast<int>(letterbox_.w), static_cast<int>(letterbox_.h)};
        SurfacePtr read(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!read ||
            SDL_RenderReadPixels(sdl_.get(), &area, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) != 0) {
            return fail(fmt::format("cannot read the frame: {}", SDL_GetError()));
        }
        if (area.w == targetW_ && area.h == targetH_) {
            shot = std::move(read);
        } else {
            // The same size as a headless shot, whatever the window's size.
            shot.reset(SDL_CreateRGBSurfaceWithFormat(0, targetW_, targetH_, 32, SDL_PIXELFORMAT_RGBA32));
            if (!shot || SDL_SoftStretchLinear(read.get(), nullptr, shot.get(), nullptr) != 0) {
                return fail(fmt::format("cannot scale the frame: {}", SDL_GetError()));
            }
        }
        out = shot.get();
    }
    if (std::string why; !WritePng(*out, png, &why)) {
        return fail(std::move(why));
    }
    Log::Info("screenshot: {}", png.string());
    return true;
}

}  // namespace engine
