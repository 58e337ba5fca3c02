#include "scenes/prefabs/ExitGameDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/UI_ExitGame.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/DialogKit.h"

namespace {

/// Above every game canvas and popup; the host's overlays and the captions draw above it.
constexpr int kExitSortOrder = 1000;

}  // namespace

void AddExitGameDialog(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("UI_ExitGame");
    MakeCanvas(root, kExitSortOrder);
    // The dialog takes 1920 x 1080 in landscape and 1080 x 2340 otherwise; halfway between matching the
    // width and the height, the board fits both.
    root.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto& exit = root.AddComponent<UI_ExitGame>();

    engine::RectTransform& uiRt = engine::CreateUIChild(root, "退出游戏界面");
    uiRt.StretchToParent();
    engine::GameObject& ui = uiRt.gameObject();
    // While it is open the back key is the dialog's, and does nothing: a second press changes nothing.
    AddModalBackdrop(ui).SetTakesBackKey(true);
    engine::GameObject& board = AddDialogBoard(ui, "退出标题", exit._imgs);

    // The advertised app: its icon in a frame, its name and its go button.
    AddLanguageLabel(board, "退出推荐语", {0, 160}, exit._imgs);
    engine::Image& frame = AddImage(board, "推荐框", "Sprite/MoreGames/图标框", {-190, 0}, 1.5f);
    frame.raycastTarget = false;
    engine::RectTransform& iconRt = engine::CreateUIChild(frame.gameObject(), "推荐图标");
    iconRt.SetSizeDelta({104, 104});
    iconRt.SetAnchoredPosition({0, 3});
    auto& icon = iconRt.gameObject().AddComponent<engine::Image>();
    icon.raycastTarget = false;
    exit._gameIcon = &icon;
    exit._gameName = &AddLabel(board, "推荐名字", "", 56, {120, 55}, {440, 80});
    exit._btnGo = &AddLanguageButton(board, "去看看", {120, -50}, exit._imgs);

    AddLanguageButton(board, "退出按钮", {-210, -205}, exit._imgs, [&exit] { exit.ExitGame(); });
    AddLanguageButton(board, "继续玩", {190, -205}, exit._imgs, [&exit] { exit.Close(); });
    exit.objExitUI = &ui;
    ui.SetActive(false);
}
