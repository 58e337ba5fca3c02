#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "scenes/shell/ShellPanels.h"

namespace engine {
class Button;
class GameObject;
class ModalPanel;
}  // namespace engine

/// Pieces of the small dialogs (exit, rate, like, contact, recommendation): a board with its title on the
/// tab, picture buttons with words, a backdrop that makes the panel modal.

/// Size of the dialogs' board "Sprite/MoreGames/对话框"; its tab's centre is kDialogTabY above the
/// board's centre, its blue field spans about y -290 to 250.
inline constexpr engine::Vec2 kDialogBoardSize{1000, 700};
inline constexpr float kDialogTabY = 280;

/// A dim backdrop over `panel` that takes every tap, and the panel made modal: the game beneath hears no
/// pointer while it shows.
engine::ModalPanel& AddModalBackdrop(engine::GameObject& panel);

/// The dialogs' board at the centre of `parent`, its title the language picture `title` on the tab.
engine::GameObject& AddDialogBoard(engine::GameObject& parent, std::string title, LanguagePictures& pictures);

/// A language picture (named after its picture) that is a button; `onClick` runs when it is tapped.
engine::Button& AddLanguageButton(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                  LanguagePictures& pictures, std::function<void()> onClick = {});

/// A language picture that takes no taps.
void AddLanguageLabel(engine::GameObject& parent, std::string name, engine::Vec2 position,
                      LanguagePictures& pictures);
