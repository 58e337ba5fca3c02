#pragma once

#include "scenes/shell/ShellPanels.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The entrance's promotion and contact corner, as the scene editor would place it:
///   - on `tgCanvas` (shown after the intro cartoon), the column of promoted-app icons at the left edge that
///     rises into view, and the fan-out button in the bottom-right corner with its three shortcuts: the
///     more-games panel, the like-us panel and the contact panel;
///   - on canvases of their own, the more-games panel with its one-time hint before the app store, and the
///     like-us and contact panels, all closed.
/// Their language pictures join `pictures`.
void AddMoreGames(engine::Scene& scene, engine::GameObject& tgCanvas, LanguagePictures& pictures);
