#pragma once

#include <string>

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

/// Puts a finale character on `obj` (a UI object of the finale's canvas): the skeletal figure `figure` and
/// its slide-in clip "Enter" from beyond the screen's edge on `side` (-1 left, 1 right) to its place on the
/// stage at (side * standX, feetY), reference units from the screen's centre.
engine::ClipAnimator& AddFinaleCharacter(engine::GameObject& obj, const std::string& figure, float side,
                                         float standX, float feetY, float enterFromX);
