/*
 * Builds three popup canvases as prefabs and places the timer object that a scene needs for them.
 * Registering stores the builder functions under their names; a builder later receives an empty
 * root and fills it with a canvas, a service component and the pictures that component drives. The
 * two dialogs collect their language pictures in a local list while the board is put together,
 * then hand that list to a language panel as the last step.
 */
#include "scenes/prefabs/MoreGamesPopups.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/services/LoadMoreOfUs.h"
#include "game/services/MiniGameCilckMe.h"
#include "game/services/RateUsCanvas.h"
#include "game/services/UIMoreGameRecommend.h"
#include "game/services/UI_More.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/DialogKit.h"

namespace {

// Above the game's canvases and pause panels, below the exit dialog; the hint takes no taps and sits
// under any panel.
constexpr int kPopupSortOrder = 900;
constexpr int kHintSortOrder = 45;

const char* const kRecommend = "自动弹出游戏推荐Canvas";
const char* const kRate = "自动弹出评分Canvas";
const char* const kMiniHint = "自动弹出小游戏点击提示Canvas";

/// A popup canvas in the screen's orientation, so that its board fits a portrait game too.
void MakePopupCanvas(engine::GameObject& root, int sortOrder) {
    // The orientation is read once, when the popup is built. A 1080 x 1920 screen gives the
    // portrait reference; a square one counts as landscape, because the comparison is strict.
    const engine::Screen& screen = root.engine().screen();
    const bool portrait = screen.height() > screen.width();
    MakeCanvas(root, sortOrder, portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080});
}

// The backdrop sits on the root itself and nothing is switched off here, so this popup is modal
// from the moment it is spawned.
void BuildRecommend(engine::GameObject& root) {
    MakePopupCanvas(root, kPopupSortOrder);
    AddModalBackdrop(root);
    LanguagePictures pictures;
    engine::GameObject& board = AddDialogBoard(root, "推荐标题", pictures);
    auto& more = root.AddComponent<UI_More>();
    auto& recommend = root.AddComponent<UIMoreGameRecommend>();
    recommend._uiMore = &more;
    for (int i = 0; i < 3; ++i) {
        // The cards stand at x -305, 0 and 305, and _slots keeps them in that order from left to
        // right.
        engine::Image& card = AddImage(board, "推荐" + std::to_string(i + 1), "Sprite/MoreGames/卡片",
                                       {-305.0f + 305.0f * i, 25}, 0.73f);
        AddImage(card.gameObject(), "Icon", "Sprite/MoreGames/DinoPark", {0, 50}).raycastTarget = false;
        AddLabel(card.gameObject(), "Name", "", 44, {0, -148}, {350, 70});
        recommend._slots.emplace_back(&card.gameObject());
    }
    AddLanguageLabel(board, "家长提示", {0, -215}, pictures);
    recommend._btnClose = &AddImageButton(board, "关闭推荐", "Sprite/Panels/关闭", {440, 290});
    // The list is moved away here, so each language picture has to be added before this line.
    AddLanguagePanel(root, {0, 0}, std::move(pictures), false);
}

// Unlike the recommendation, this popup spawns with nothing showing: mask and board are separate
// children, both switched off, and RateUsCanvas holds a pointer to each. The mask is created first
// so that the board draws over it.
void BuildRate(engine::GameObject& root) {
    MakeCanvas(root, kPopupSortOrder);
    auto& rate = root.AddComponent<RateUsCanvas>();
    engine::RectTransform& maskRt = engine::CreateUIChild(root, "评分遮罩");
    maskRt.StretchToParent();
    AddModalBackdrop(maskRt.gameObject());
    LanguagePictures pictures;
    engine::GameObject& board = AddDialogBoard(root, "评分标题", pictures);
    AddImage(board, "五颗星", "Sprite/MoreGames/五颗星", {0, 120}).raycastTarget = false;
    AddLanguageLabel(board, "评分问句", {0, -10}, pictures);
    AddLanguageButton(board, "评分好", {-200, -195}, pictures, [&rate] {
        AudioManager::Instance().PlayEffect("按钮");
        rate.Like();
    });
    AddLanguageButton(board, "评分不要", {200, -195}, pictures, [&rate] {
        AudioManager::Instance().PlayEffect("按钮");
        rate.DontLike();
    });
    rate._goMask = &maskRt.gameObject();
    rate._goRateUsPannel = &board;
    maskRt.gameObject().SetActive(false);
    board.SetActive(false);
    AddLanguagePanel(root, {0, 0}, std::move(pictures), false);
}

void BuildMiniHint(engine::GameObject& root) {
    MakeCanvas(root, kHintSortOrder);
    auto& hint = root.AddComponent<MiniGameCilckMe>();
    // The finger slides right, up to local x 500 of its track, to the fan-out's first shortcut above the
    // button in the entrance's bottom-right corner.
    engine::RectTransform& track = engine::CreateUIChild(root, "手指轨道");
    // A track of zero size makes the finger's local x a plain offset from this point. It starts at
    // -692 + 380 = -312 from the screen's right edge and at local 500 stands at -192.
    track.SetAnchors({1, 0}, {1, 0});
    track.SetSizeDelta({0, 0});
    track.SetAnchoredPosition({-692, 164});
    engine::Image& finger = AddImage(track.gameObject(), "手指", "Sprite/MoreGames/手指", {380, 0});
    finger.raycastTarget = false;
    hint.imageFinger = &finger.gameObject();
}

}  // namespace

void RegisterMoreGamesPopups(engine::Engine& engine) {
    // The three names are registered together, so the first one answers for the others and a
    // repeated call changes nothing.
    if (engine.HasPrefab(kRecommend)) {
        return;
    }
    engine.RegisterPrefab(kRecommend, BuildRecommend);
    engine.RegisterPrefab(kRate, BuildRate);
    engine.RegisterPrefab(kMiniHint, BuildMiniHint);
}

void AddMoreGamesTimer(engine::Scene& scene) {
    RegisterMoreGamesPopups(scene.engine());
    scene.CreateObject("LoadMoreOfUs").AddComponent<LoadMoreOfUs>().mainSceneName = "游戏入口";
}
