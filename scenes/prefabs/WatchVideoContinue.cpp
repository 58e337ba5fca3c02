#include "scenes/prefabs/WatchVideoContinue.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/services/HostBridge.h"
#include "game/services/WatchVideoContinue.h"
#include "scenes/SceneKit.h"

namespace {

/// Above the game's canvases and the level frame; host overlays draw above it.
constexpr int kDialogSortOrder = 90;
const char* const kFolder = "Sprite/WatchVideo/";

std::string Art(const char* name) {
    return std::string(kFolder) + name;
}

void Transparent(engine::Image& image) {
    image.SetColor(image.color().WithAlpha(0));
}

/// A dim backdrop that takes every tap while its panel is open; the panel takes the game away meanwhile.
void Backdrop(engine::GameObject& panel) {
    engine::Image& mask = AddCover(panel, "遮罩", "Sprite/Panels/遮罩");
    mask.raycastTarget = true;
    engine::ModalPanel::Of(panel);
}

void BuildWatchVideo(engine::GameObject& root) {
    MakeCanvas(root, kDialogSortOrder);
    auto& dialog = root.AddComponent<WatchVideoContinue>();
    dialog._watchVideoContinue = true;  // the mini-games offer the continue

    // The dialog: backdrop, and the board that slides down from above with its title, TV and buttons.
    engine::RectTransform& uiRt = engine::CreateUIChild(root, "继续界面");
    uiRt.StretchToParent();
    engine::GameObject& ui = uiRt.gameObject();
    Backdrop(ui);
    engine::Image& board = AddImage(ui, "面板", Art("面板"), {0, watchvideoprefab::kBoardOutY});
    Transparent(board);
    engine::Image& title = AddImage(board.gameObject(), "奖励界面UI", "", {0, 190});
    title.raycastTarget = false;
    Transparent(title);
    engine::Image& warning = AddImage(board.gameObject(), "警告", Art("警告"), {-250, 20}, 0.8f);
    warning.raycastTarget = false;
    engine::Image& tv = AddImage(board.gameObject(), "电视", "Sprite/Host/视频", {0, 10}, 0.8f);
    tv.raycastTarget = false;
    tv.gameObject().SetActive(false);
    engine::Button& yes = AddImageButton(board.gameObject(), "是", "", {-210, -170});
    Transparent(*yes.gameObject().GetComponent<engine::Image>());
    yes.gameObject().SetActive(false);  // shown with the button animations
    engine::Button& no = AddImageButton(board.gameObject(), "否", "", {210, -170});
    Transparent(*no.gameObject().GetComponent<engine::Image>());
    ui.SetActive(false);

    // The load-fail panel: the message and an OK button that leaves the game.
    engine::RectTransform& failRt = engine::CreateUIChild(root, "加载失败界面");
    failRt.StretchToParent();
    engine::GameObject& fail = failRt.gameObject();
    Backdrop(fail);
    engine::Image& failBoard = AddImage(fail, "面板", Art("面板"), {0, 0});
    engine::Image& message = AddImage(failBoard.gameObject(), "视频加载失败", "", {0, 120});
    message.raycastTarget = false;
    engine::Button& ok = AddImageButton(failBoard.gameObject(), "确定", Art("确定"), {0, -120});
    fail.SetActive(false);

    // The countdown before play resumes, in the middle of the screen.
    engine::Image& countdown = AddImage(root, "倒计时", Art("倒计时3"), {0, 0});
    countdown.raycastTarget = false;
    Transparent(countdown);
    countdown.gameObject().SetActive(false);

    dialog._continueUI = &ui;
    dialog._continuebtn = &yes;
    dialog._exitBtn = &no;
    dialog._textIsChinese = &title;
    dialog._showloadfailUI = &fail;
    dialog._showloadfailbtn = &ok;
    dialog._reciprocalUI = &countdown;
    dialog._reciprocalPres = {engine::Sprite{Art("倒计时1")}, engine::Sprite{Art("倒计时2")},
                              engine::Sprite{Art("倒计时3")}};
    dialog._jingGao = &warning;
    dialog._TV = &tv.gameObject();
}

}  // namespace

void RegisterWatchVideoPrefab(engine::Engine& engine) {
    if (!engine.HasPrefab(watchvideoprefab::kName)) {
        engine.RegisterPrefab(watchvideoprefab::kName, BuildWatchVideo);
    }
}

engine::GameObject& AddWatchVideoContinue(engine::Scene& scene, engine::Vec2 reference) {
    RegisterWatchVideoPrefab(scene.engine());
    engine::GameObject* root = scene.engine().Instantiate(watchvideoprefab::kName);
    root->SetName(HostBridge::kCallbackObject);  // the host's callbacks find it by this name
    if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) {
        scaler->referenceResolution = reference;
        scaler->matchWidthOrHeight = reference.x > reference.y ? 1.0f : 0.0f;
    }
    return *root;
}
