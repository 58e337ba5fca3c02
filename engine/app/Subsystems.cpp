/*
 * Builds the engine's systems around one renderer and connects the UI and scenarios to it. The
 * headless and the windowed way each make their own renderer and then share the private
 * constructor, so a failed renderer is dealt with before any other system exists.
 */
#include "engine/app/Subsystems.h"

#include "engine/anim/FigureSystem.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

#include <cstdlib>

namespace engine {
namespace {

// Does not return null: the constructor dereferences the renderer straight away, so a failure ends
// the process here.
std::unique_ptr<Renderer> HeadlessRenderer(Engine& engine) {
    std::unique_ptr<Renderer> r = Renderer::CreateHeadless(engine);
    if (!r) {
        // Nothing can draw, nor be checked, without it; the reason was logged.
        Log::Error("cannot make the headless renderer of a {}x{} screen", engine.screen().width(),
                   engine.screen().height());
        std::abort();
    }
    return r;
}

}  // namespace

Subsystems::Subsystems(Engine& engine)
    : Subsystems(engine, HeadlessRenderer(engine), AudioBackendKind::Silent) {}

Subsystems::Subsystems(Engine& engine, std::unique_ptr<Renderer> renderer, AudioBackendKind sound)
    : renderer_(std::move(renderer)),
      audio_(std::make_unique<AudioSystem>(engine, sound)),
      physics_(std::make_unique<PhysicsWorld>(engine)),
      figures_(std::make_unique<FigureSystem>(engine)),
      tweens_(std::make_unique<TweenManager>(engine)),
      ui_(std::make_unique<UISystem>(engine)) {
    // The UI's callbacks refer to the renderer object itself, which `renderer_` keeps alive until
    // after `ui_` is gone.
    Renderer& r = *renderer_;
    ui_->SetSpriteSizeSource([&r](const Sprite& s) { return r.SpriteSize(s); });
    ui_->SetTextMeasureSource([&r](std::string_view text, float pixelSize, float wrapWidth) {
        return r.MeasureText(text, pixelSize, wrapWidth);
    });
}

std::unique_ptr<Subsystems> Subsystems::Windowed(Engine& engine, const WindowOptions& options, bool mute,
                                                 std::string* error) {
    std::unique_ptr<Renderer> r = Renderer::CreateWindowed(engine, options, error);
    if (!r) {
        return nullptr;
    }
    // Plain `new`, as `std::make_unique` cannot reach the private constructor.
    return std::unique_ptr<Subsystems>(
        new Subsystems(engine, std::move(r), mute ? AudioBackendKind::Silent : AudioBackendKind::Sdl));
}

// Defined here, where the system types that the header only forward-declares are complete, as
// `std::unique_ptr` needs to delete them.
Subsystems::~Subsystems() = default;

// The runner keeps references to this renderer, so it must not play on after these subsystems are
// destroyed.
void Subsystems::Attach(ScenarioRunner& runner) const {
    Renderer& r = *renderer_;
    runner.SetScreenshotHook(
        [&r](const std::filesystem::path& png, std::string& error) { return r.SaveScreenshot(png, &error); });
    runner.SetMissingArtSource([&r] {
        // Textures load when something draws them; drawing the current state asks for all of its art.
        r.RenderNow();
        return r.missingTextures();
    });
}

}  // namespace engine
