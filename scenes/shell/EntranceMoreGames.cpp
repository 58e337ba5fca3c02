/*
 * Builds the entrance's promotion controls: a scrolling panel of apps, two small dialogs, a column
 * of app slots and a fan-out of shortcut buttons. AddMoreGames creates the panel and dialogs
 * first, because the column and the shortcuts need references to them. The builders lay out
 * objects and hand them to the service components, which do the moving and filling at run time.
 * Click handlers keep weak handles to the panels they open or close. Language pictures are
 * gathered in the caller's list, which therefore has to be put to use after AddMoreGames returns.
 */
#include "scenes/shell/EntranceMoreGames.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GDragEventDispatcher.h"
#include "game/services/DownTipsForOnce.h"
#include "game/services/MoreOfUsCanvas.h"
#include "game/services/UIMoreGameItemMgr.h"
#include "game/services/UIMoreGamePanelMgr.h"
#include "game/services/UIMoreMgr.h"
#include "game/services/UI_ContactUs.h"
#include "game/services/UI_LikeUs.h"
#include "game/services/UI_More.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/DialogKit.h"

namespace {

// The panel manager receives the item prefab by this name, so registration and lookup have to use
// the same constant.
const char* const kItemPrefab = "更多游戏项";
constexpr int kSlots = 4;
// Below the screen's bottom edge until the slots rise.
constexpr float kSlotHiddenY = -120;

/// A panel item: the card, its icon and its name; drags on it scroll the list.
void BuildItem(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta({400, 440});
    root.AddComponent<engine::Image>(engine::Sprite{"Sprite/MoreGames/卡片"});
    root.AddComponent<GDragEventDispatcher>();
    engine::RectTransform& icon = engine::CreateUIChild(root, "Icon");
    icon.SetSizeDelta({240, 240});
    icon.SetAnchoredPosition({0, 50});
    // The icon ignores the pointer, so a drag that begins on it lands on the card, where the drag
    // dispatcher sits.
    icon.gameObject().AddComponent<engine::Image>().raycastTarget = false;
    AddLabel(root, "Name", "", 44, {0, -148}, {350, 70});
}

// Returns the panel closed. The canvas around it stays active and carries MoreOfUsCanvas, so that
// component is not switched off along with the panel.
engine::GameObject& AddPanel(engine::Scene& scene, LanguagePictures& pictures) {
    engine::GameObject& canvas = AddCanvas(scene, "MoreGamesCanvas", 25);
    engine::RectTransform& rootRt = engine::CreateUIChild(canvas, "更多游戏面板");
    rootRt.StretchToParent();
    engine::GameObject& panel = rootRt.gameObject();
    AddModalBackdrop(panel);
    engine::Image& board = AddImage(panel, "面板", "Sprite/MoreGames/面板", {0, -10});
    engine::GameObject& b = board.gameObject();
    AddLanguageLabel(b, "更多游戏标题", {0, 340}, pictures);

    // The list scrolls sideways inside the board's blue field.
    engine::RectTransform& view = engine::CreateUIChild(b, "Viewport");
    view.SetAnchoredPosition({0, -30});
    view.SetSizeDelta({1320, 480});
    // Alpha 0 shows nothing, but the viewport still has a picture for the pointer to hit in the
    // gaps between cards.
    view.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{1, 1, 1, 0});
    view.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::CreateUIChild(view.gameObject(), "Content");
    // Anchored and pivoted at the left middle, the content keeps its left edge in place when its
    // width changes: a longer list grows to the right, and x 0 is the start of the list.
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({2 * UIMoreGamePanelMgr::kItemWidth, 460});
    content.SetAnchoredPosition({0, 0});
    engine::RectTransform& group = engine::CreateUIChild(content.gameObject(), "Group");
    // Stretched, so the group follows whatever width the content is given.
    group.StretchToParent();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &view;
    scroll.vertical = false;

    AddLanguageLabel(b, "家长提示", {0, -310}, pictures);

    auto& mgr = panel.AddComponent<UIMoreGamePanelMgr>();
    mgr._container = &content;
    mgr._groupContainer = &group;
    mgr._preItem = kItemPrefab;
    mgr._uiMore = &panel.AddComponent<UI_More>();
    mgr._btnBack = &AddImageButton(b, "关闭更多游戏", "Sprite/Panels/关闭", {700, 360});

    // The one-time hint before the first store page, over the panel.
    engine::RectTransform& tipsRt = engine::CreateUIChild(panel, "首次提示");
    tipsRt.StretchToParent();
    engine::GameObject& tips = tipsRt.gameObject();
    AddModalBackdrop(tips);
    engine::Image& tipsBoard = AddImage(tips, "提示面板", "Sprite/MoreGames/小对话框", {0, 0});
    AddImage(tipsBoard.gameObject(), "商店", "Sprite/MoreGames/商店", {0, 75}, 0.8f).raycastTarget = false;
    AddLanguageLabel(tipsBoard.gameObject(), "商店提示", {0, -75}, pictures);
    AddLanguageLabel(tipsBoard.gameObject(), "点击继续", {0, -165}, pictures);
    tips.AddComponent<DownTipsForOnce>();
    tips.SetActive(false);

    canvas.AddComponent<MoreOfUsCanvas>()._goShowOnce = &tips;
    panel.SetActive(false);
    return panel;
}

/// A closed panel with the dialogs' board; it shows over the entrance and takes the game away meanwhile.
engine::GameObject& AddSmallPanel(engine::GameObject& canvas, const char* name, const char* title,
                                  LanguagePictures& pictures) {
    // The panel is returned already closed; the callers go on adding pictures and buttons to it
    // while it is inactive.
    engine::RectTransform& rt = engine::CreateUIChild(canvas, name);
    rt.StretchToParent();
    AddModalBackdrop(rt.gameObject());
    AddDialogBoard(rt.gameObject(), title, pictures);
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

/// A button that plays the click, runs `action`, then closes `panel`.
std::function<void()> ThenClose(engine::GameObject& panel, std::function<void()> action) {
    return [weak = engine::Weak<engine::GameObject>(&panel), action = std::move(action)] {
        AudioManager::Instance().PlayEffect("按钮");
        // The action runs while the panel is still open, and the handle is looked up afterwards,
        // so an action that destroys the panel is tolerated. The call is unconditional: an empty
        // function would throw std::bad_function_call.
        action();
        if (engine::GameObject* p = weak.Get()) {
            p->SetActive(false);
        }
    };
}

engine::GameObject& AddLikeUs(engine::GameObject& canvas, LanguagePictures& pictures) {
    engine::GameObject& panel = AddSmallPanel(canvas, "喜欢我们面板", "喜欢标题", pictures);
    // The dereference relies on AddDialogBoard having named its board "面板"; renaming it there
    // breaks this lookup and the one in AddContactUs.
    engine::GameObject& board = *panel.FindChild("面板");
    auto& like = panel.AddComponent<UI_LikeUs>();
    AddImage(board, "大爱心", "Sprite/MoreGames/大爱心", {0, 105}).raycastTarget = false;
    AddLanguageLabel(board, "喜欢问句", {0, -50}, pictures);
    // The handler holds the component by reference, which works because the component sits on the
    // panel that also contains the button.
    AddLanguageButton(board, "喜欢按钮", {-200, -200}, pictures,
                      ThenClose(panel, [&like] { like.LikeUs(); }));
    AddLanguageButton(board, "以后再说", {200, -200}, pictures,
                      ThenClose(panel, [&like] { like.DontLikeUs(); }));
    return panel;
}

engine::GameObject& AddContactUs(engine::GameObject& canvas, LanguagePictures& pictures) {
    engine::GameObject& panel = AddSmallPanel(canvas, "联系我们面板", "联系标题", pictures);
    engine::GameObject& board = *panel.FindChild("面板");
    auto& contact = panel.AddComponent<UI_ContactUs>();
    AddImage(board, "大信封", "Sprite/MoreGames/大信封", {0, 110}).raycastTarget = false;
    AddLanguageLabel(board, "联系问句", {0, -50}, pictures);
    AddLanguageButton(board, "发邮件", {-200, -200}, pictures,
                      ThenClose(panel, [&contact] { contact.SendEmail(); }));
    AddLanguageButton(board, "发QQ", {200, -200}, pictures,
                      ThenClose(panel, [&contact] { contact.SendQQ(); }));
    // Closing with the cross also goes through ThenClose, so Back runs first and the panel is
    // hidden after it.
    AddImageButton(board, "关闭联系", "Sprite/Panels/关闭", {440, 290},
                   ThenClose(panel, [&contact] { contact.Back(); }));
    return panel;
}

// Makes a click handler that plays the click and shows the panel. Once the panel is destroyed the
// weak handle yields null and just the sound remains.
std::function<void()> Opens(engine::GameObject& panel) {
    return [weak = engine::Weak<engine::GameObject>(&panel)] {
        AudioManager::Instance().PlayEffect("按钮");
        if (engine::GameObject* p = weak.Get()) {
            p->SetActive(true);
        }
    };
}

}  // namespace

void AddMoreGames(engine::Scene& scene, engine::GameObject& tgCanvas, LanguagePictures& pictures) {
    // The check lets the entrance be built again on the same engine without registering the item a
    // second time.
    if (!scene.engine().HasPrefab(kItemPrefab)) {
        scene.engine().RegisterPrefab(kItemPrefab, BuildItem);
    }
    engine::GameObject& panel = AddPanel(scene, pictures);
    // Sorting order 26, one above the panel's canvas at 25, so the dialogs cover the panel.
    engine::GameObject& dialogs = AddCanvas(scene, "LikeContactCanvas", 26);
    engine::GameObject& likeUs = AddLikeUs(dialogs, pictures);
    engine::GameObject& contactUs = AddContactUs(dialogs, pictures);

    // The column of promoted apps at the left edge: the slots wait below the screen and rise to
    // 140, 280, 420, 560 above its bottom edge.
    engine::RectTransform& column = engine::CreateUIChild(tgCanvas, "更多游戏图标");
    // With zero size at the bottom-left corner, a slot's local y is directly its height above the
    // screen's bottom edge; the column's centre line runs 92 units from the left.
    column.SetAnchors({0, 0}, {0, 0});
    column.SetSizeDelta({0, 0});
    column.SetAnchoredPosition({92, 0});
    auto& items = scene.CreateObject("更多游戏推荐").AddComponent<UIMoreGameItemMgr>();
    items._uiMore = &items.gameObject().AddComponent<UI_More>();
    for (int i = 0; i < kSlots; ++i) {
        engine::Image& frame = AddImage(column.gameObject(), "图标" + std::to_string(i + 1),
                                        "Sprite/MoreGames/图标框", {0, kSlotHiddenY}, 0.9f);
        engine::RectTransform& icon = engine::CreateUIChild(frame.gameObject(), "Icon");
        icon.SetSizeDelta({104, 104});
        icon.SetAnchoredPosition({0, 3});
        icon.gameObject().AddComponent<engine::Image>().raycastTarget = false;
        // Slots start inactive as well as below the edge; the item manager receives them in the
        // order 1 to 4.
        frame.gameObject().SetActive(false);
        items._items.emplace_back(&frame.gameObject());
    }
    items._moreGamePanel = &panel;

    // The fan-out in the bottom-right corner: the shortcuts gather behind the button and spread upwards.
    engine::RectTransform& fan = engine::CreateUIChild(tgCanvas, "更多按钮组");
    // The group is a point 92 left of and 105 above the bottom-right corner, and the positions
    // below are measured from it.
    fan.SetAnchors({1, 0}, {1, 0});
    fan.SetSizeDelta({0, 0});
    fan.SetAnchoredPosition({-92, 105});
    struct Shortcut {
        const char* name;
        std::function<void()> onClick;
    };
    // The order matters: the entry at index 0 is handed to the row further down, and entry i
    // belongs to position i + 1. A new shortcut also needs another position in the loop below.
    const Shortcut shortcuts[] = {
        {"更多游戏", {}},  // bound by the row, which owns the panel
        {"喜欢我们", Opens(likeUs)},
        {"联系我们", Opens(contactUs)},
    };
    std::vector<engine::Weak<engine::GameObject>> spots;
    std::vector<engine::Weak<engine::GameObject>> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform& spot = engine::CreateUIChild(fan.gameObject(), "位置" + std::to_string(i + 1));
        // Gives y 155, 305 and 455, which is 260, 410 and 560 above the screen's bottom edge.
        spot.SetAnchoredPosition({0, 150.0f * static_cast<float>(i + 1) + 5});
        spots.emplace_back(&spot.gameObject());
    }
    for (const Shortcut& s : shortcuts) {
        // The name serves twice, as the object's name and as the sprite's file name, so renaming a
        // shortcut means renaming its picture.
        engine::Button& b = AddImageButton(fan.gameObject(), s.name,
                                           std::string("Sprite/MoreGames/") + s.name, {0, 0}, s.onClick);
        b.transform().SetLocalScale({0, 0, 0});  // gathered in until the fan-out opens
        buttons.emplace_back(&b.gameObject());
    }
    // Has to come before the list is moved into the fan-out, which leaves it without entries to
    // index.
    items._btnMorePanel = buttons[0].Get()->GetComponent<engine::Button>();
    // Created after the shortcuts so that it draws over them while they are gathered at the same
    // point.
    engine::Button& more =
        AddImageButton(fan.gameObject(), "更多", "Sprite/MoreGames/更多", {0, 0}, {}, 0.9f);
    auto& fanOut = more.gameObject().AddComponent<UIMoreMgr>();
    fanOut._trans = std::move(spots);
    fanOut._Items = std::move(buttons);
}
