#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Palette.h"
#include "game/localisation/LanguageMgr.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class SpriteRenderer;
class Text;
class Toggle;
}  // namespace engine

/// Pieces every scene builder uses, so scenes read as their layout and nothing else.

/// The services every game scene carries, as the scene editor would place them: the voice player, the
/// first language setting (`language`, unless the run's `--lang` says otherwise), the exit dialog that the
/// back key opens and the more-games popup timer. Each keeps one copy for the whole run, so a scene may be
/// the first of a run or a later one.
void AddGameServices(engine::Scene& scene, Language language = Language::Chinese);

/// The scene's main camera: "Main Camera" at (0, 0, -10), orthographic size 5, tagged "MainCamera".
engine::GameObject& AddMainCamera(engine::Scene& scene, float orthographicSize = 5);

/// Draws `sprite` (a resource path) on `obj` in sorting order `order`, about `pivot` (0..1 from the
/// picture's bottom-left corner), at the picture's own size.
engine::SpriteRenderer& AddSprite(engine::GameObject& obj, const std::string& sprite, int order = 0,
                                  engine::Vec2 pivot = {0.5f, 0.5f});

/// A new object "name" at world `position` drawing `sprite` centred, in sorting order `order`: a child of
/// `parent`, or a root of `scene`.
engine::GameObject& AddSprite(engine::GameObject& parent, std::string name, const std::string& sprite,
                              engine::Vec3 position, int order = 0);
engine::GameObject& AddSprite(engine::Scene& scene, std::string name, const std::string& sprite,
                              engine::Vec3 position, int order = 0);

/// A full-screen world sprite behind everything (sorting order -100), scaled to cover the view.
engine::GameObject& AddBackground(engine::Scene& scene, const std::string& sprite);

/// Makes `obj` a screen-space canvas with a scaler for `reference` (1920 x 1080 by default) that follows
/// the screen's height in landscape and its width in portrait.
void MakeCanvas(engine::GameObject& obj, int sortOrder, engine::Vec2 reference = {1920, 1080});

/// A screen-space canvas "name" (see MakeCanvas) at the root of `scene`.
engine::GameObject& AddCanvas(engine::Scene& scene, std::string name, int sortOrder = 0,
                              engine::Vec2 reference = {1920, 1080});

/// A text label centred at `position` (reference units from the parent's centre).
engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color = palette::kInk);

/// A yellow rounded button with a caption; `onClick` runs when it is tapped.
engine::Button& AddButton(engine::GameObject& parent, std::string name, std::string caption,
                          engine::Vec2 position, std::function<void()> onClick,
                          engine::Vec2 size = {420, 150});

/// A point of the art sheets' layout (pixels from the top-left of a 1920 x 1080 screen) as a position from
/// a full-screen parent's centre, y up.
constexpr engine::Vec2 ArtPos(float x, float y) {
    return {x - 960, 540 - y};
}

/// An image at `position` (reference units from the parent's centre) drawn at the sprite's own size times
/// `scale`. An empty sprite is left for a component to fill (the language pictures).
engine::Image& AddImage(engine::GameObject& parent, std::string name, const std::string& sprite,
                        engine::Vec2 position, float scale = 1);

/// An image that covers its parent (backdrops).
engine::Image& AddCover(engine::GameObject& parent, std::string name, const std::string& sprite);

/// A picture button: the image is the button.
engine::Button& AddImageButton(engine::GameObject& parent, std::string name, const std::string& sprite,
                               engine::Vec2 position, std::function<void()> onClick = {}, float scale = 1);

/// A picture toggle: `offSprite` is its background, `onSprite` the graphic shown while on (same size,
/// drawn over it).
engine::Toggle& AddImageToggle(engine::GameObject& parent, std::string name, const std::string& offSprite,
                               const std::string& onSprite, engine::Vec2 position, float scale = 1);

/// A one-colour particle look, as the effect editor would hold it: `sprite` is the particle's resource path,
/// rates in particles per second, lifetimes in seconds, speeds in world units per second, sizes in world
/// units, angles in degrees.
struct ParticleLook {
    std::string sprite;
    float rate;
    engine::MinMax lifetime;
    engine::MinMax speed;
    engine::MinMax size;
    float direction;
    float spread;
    engine::Color color;
    int order;
    engine::Vec2 gravity{};
    bool playOnAwake = true;
};

/// A particle effect of that look on `obj`, its particles fading out over their lifetime.
engine::ParticleSystem& AddParticles(engine::GameObject& obj, const ParticleLook& look);
