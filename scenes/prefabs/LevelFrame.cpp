#include "scenes/prefabs/LevelFrame.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/GameEnd.h"
#include "game/shell/GameUI.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/FinaleTemplates.h"

namespace {

/// Above the level's own canvases; the finale (100) covers it.
constexpr int kFrameSortOrder = 50;

/// The finale's banner, rays and stage are white with pale grey shading (assets/Sprite/ART.md): a tint gives
/// the white parts its colour and the grey parts a deeper shade of it. Clear mid tones that keep the
/// white title in its ink outline readable; no yellow, whose shade turns olive.
const std::vector<engine::Color>& FinaleColors() {
    static const std::vector<engine::Color> colors = {
        engine::Color::Rgb(0xff, 0x9e, 0xc4),  // candy pink
        engine::Color::Rgb(0x8f, 0xd3, 0xff),  // sky blue
        engine::Color::Rgb(0x8f, 0xe3, 0xb0),  // mint
        engine::Color::Rgb(0xc7, 0xb0, 0xff),  // lilac
        engine::Color::Rgb(0xff, 0xb3, 0x8a),  // peach
    };
    return colors;
}

/// The skip button: the same family, lighter, so that the dark arrows on it stay clear.
const std::vector<engine::Color>& SkipColors() {
    static const std::vector<engine::Color> colors = {
        engine::Color::Rgb(0xff, 0xc4, 0xdc),
        engine::Color::Rgb(0xbf, 0xe6, 0xff),
        engine::Color::Rgb(0xb8, 0xf0, 0xcc),
        engine::Color::Rgb(0xdc, 0xd0, 0xff),
    };
    return colors;
}

engine::RectTransform& ImageChild(engine::GameObject& parent, std::string name, const std::string& sprite,
                                  engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
    return rt;
}

/// A picture button whose click calls `onClick` (bound as the editor binds a button to a method).
engine::Button& PictureButton(engine::GameObject& parent, std::string name, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick) {
    engine::RectTransform& rt = ImageChild(parent, std::move(name), sprite, position, size);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    return button;
}

}  // namespace

void RegisterLevelFramePrefabs(engine::Engine& engine) {
    RegisterFinaleTemplates(engine);
}

engine::GameObject& AddLevelFrame(engine::Scene& scene, std::string returnScene) {
    RegisterLevelFramePrefabs(scene.engine());

    engine::GameObject& frame = AddCanvas(scene, "GameUI", kFrameSortOrder);
    auto& ui = frame.AddComponent<GameUI>();
    engine::Weak<GameUI> gameUI(&ui);

    // The pause button, top right.
    engine::Button& pause =
        PictureButton(frame, "暂停", "Sprite/Panels/暂停按钮", {-110, -105}, {148, 158}, [gameUI] {
            if (GameUI* g = gameUI.Get()) {
                g->Pause();
            }
        });
    engine::RectTransform& pauseRt = pause.gameObject().GetComponent<engine::Image>()->rectTransform();
    pauseRt.SetAnchors({1, 1}, {1, 1});
    pauseRt.SetAnchoredPosition({-110, -105});

    // The pause panel: board at the screen's centre (960, 560), title on its tab, three buttons.
    engine::RectTransform& panelRt = engine::CreateUIChild(frame, "暂停界面");
    panelRt.StretchToParent();
    engine::GameObject& panel = panelRt.gameObject();
    engine::RectTransform& mask = ImageChild(panel, "遮罩", "Sprite/Panels/遮罩", {}, {1920, 1080});
    mask.StretchToParent();  // takes every tap, so nothing under the panel reacts while paused
    ImageChild(panel, "暂停面板", "Sprite/Panels/暂停面板", {0, -20}, {1000, 640});
    engine::RectTransform& title = ImageChild(
        panel, "暂停标题", "LanguageLocalization/Sprites/CNSprite/UI/暂停标题", {0, 230}, {460, 110});
    title.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
    PictureButton(panel, "继续", "Sprite/Panels/继续", {-260, -60}, {206, 216}, [gameUI] {
        if (GameUI* g = gameUI.Get()) {
            g->Continue();
        }
    });
    PictureButton(panel, "重玩", "Sprite/Panels/重玩", {0, -60}, {206, 216}, [gameUI] {
        if (GameUI* g = gameUI.Get()) {
            g->Replay();
        }
    });
    PictureButton(panel, "返回", "Sprite/Panels/返回", {260, -60}, {206, 216}, [gameUI, returnScene] {
        if (GameUI* g = gameUI.Get()) {
            g->Return(returnScene);
        }
    });
    // While it shows, nothing of the level hears the pointer: no food is picked up, no piece dragged.
    engine::ModalPanel::Of(panel);
    panel.SetActive(false);

    ui.objUI = &panel;
    ui.objPauseButton = &pause.gameObject();
    ui._img = title.gameObject().GetComponent<engine::Image>();

    engine::GameObject& end = scene.CreateObject("GameEnd");
    auto& gameEnd = end.AddComponent<GameEnd>();
    gameEnd.colors = FinaleColors();
    gameEnd.BtnColors = SkipColors();
    gameEnd.prefAnimations = FinaleTemplateNames();
    return frame;
}
