#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class FigureSystem;
class PhysicsWorld;
class ScenarioRunner;
class TweenManager;
class UISystem;

/// The systems a run adds to its engine, made in the order the frame needs them: the renderer, sound,
/// skeletal figures and clips, tweens, then the UI (its persistent event system then exists before any scene
/// object, so it handles the pointer before scene components update). Destroyed in the reverse order.
///
/// Make it right after the engine, before content is registered and the first scene loads, and destroy it
/// before the engine. One at a time, as each system is. A test or benchmark needs one line:
///
///     engine::Engine engine(config);
///     engine::Subsystems sys(engine);  // headless: draws only on demand (SaveScreenshot, RenderNow)
class Subsystems {
public:
    /// Headless. The renderer draws into an image in memory, which needs no display; a renderer that
    /// cannot be made even so (no memory) ends the process.
    /// Sound is silent (same timing, no device).
    explicit Subsystems(Engine& engine);
    /// In a window, with sound unless `mute`; nullptr, with `error` saying why, when no window can be
    /// opened (no display).
    static std::unique_ptr<Subsystems> Windowed(Engine& engine, const WindowOptions& options, bool mute,
                                                std::string* error = nullptr);
    ~Subsystems();
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;

    Renderer& renderer() const { return *renderer_; }
    AudioSystem& audio() const { return *audio_; }
    PhysicsWorld& physics() const { return *physics_; }
    FigureSystem& figures() const { return *figures_; }
    TweenManager& tweens() const { return *tweens_; }
    UISystem& ui() const { return *ui_; }

    /// Gives a scenario's `screenshot` and `expect no-missing-art` commands this renderer.
    void Attach(ScenarioRunner& runner) const;

private:
    Subsystems(Engine& engine, std::unique_ptr<Renderer> renderer, AudioBackendKind sound);

    // Declared in creation order, so that members are destroyed in the reverse one.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<FigureSystem> figures_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<UISystem> ui_;
};

}  // namespace engine
