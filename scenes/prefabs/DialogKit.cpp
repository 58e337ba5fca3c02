/*
 * Assembles the shared pieces of the dialogs. The backdrop goes on the panel itself, the board on
 * a parent, and labels and buttons then go on the object that AddDialogBoard returns. Labels and
 * buttons start as the same language picture, filed with the caller's LanguagePictures.
 */
#include "scenes/prefabs/DialogKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "scenes/SceneKit.h"

engine::ModalPanel& AddModalBackdrop(engine::GameObject& panel) {
    engine::Image& mask = AddCover(panel, "遮罩", "Sprite/Panels/遮罩");
    mask.raycastTarget = true;
    return engine::ModalPanel::Of(panel);
}

engine::GameObject& AddDialogBoard(engine::GameObject& parent, std::string title,
                                   LanguagePictures& pictures) {
    engine::Image& board = AddImage(parent, "面板", "Sprite/MoreGames/对话框", {0, 0});
    // The title is a child of the board, so y 280 puts it 70 below the top edge of the 700-high
    // board.
    AddLanguageLabel(board.gameObject(), std::move(title), {0, kDialogTabY}, pictures);
    return board.gameObject();
}

engine::Button& AddLanguageButton(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                  LanguagePictures& pictures, std::function<void()> onClick) {
    engine::Image& image = AddLanguageImage(parent, std::move(name), position, 1, pictures);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // An empty function adds no listener, so a caller can wire the returned button itself.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

void AddLanguageLabel(engine::GameObject& parent, std::string name, engine::Vec2 position,
                      LanguagePictures& pictures) {
    AddLanguageImage(parent, std::move(name), position, 1, pictures).raycastTarget = false;
}
