#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

/// The language pictures of a scene, collected as the scene is built and handed to its `UI_LanguageMgr`.
using LanguagePictures = std::vector<engine::Weak<engine::Image>>;

/// A language picture: an image named after its picture, which `UI_LanguageMgr` fills when it starts.
engine::Image& AddLanguageImage(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                float scale, LanguagePictures& pictures);

/// The language panel at `position` (from the parent's centre): the two language toggles on their plate,
/// and the manager that fills `pictures`. Without a panel (`withToggles` false) only the manager.
void AddLanguagePanel(engine::GameObject& parent, engine::Vec2 position, LanguagePictures pictures,
                      bool withToggles = true);

/// The sound settings panel, closed, on a canvas of its own, and its open button on `buttonParent`.
void AddSettingsPanel(engine::Scene& scene, engine::GameObject& buttonParent, engine::Vec2 buttonPosition,
                      LanguagePictures& pictures);

/// The about-us and agreement buttons on `parent` (at the art layout's places) and the two agreement
/// panels, closed, on a canvas of their own.
void AddAboutUs(engine::Scene& scene, engine::GameObject& parent, LanguagePictures& pictures);
