/*
 * Registers one prefab for each table row, and each builds its finale canvas when it is
 * instantiated. Pictures are created from back to front, since hierarchy order decides what covers
 * what: moving a call in BuildFinale changes the layering. The characters and the title start
 * inactive, and Game_Animations receives pointers to them, the skip button and some of the
 * pictures.
 */
#include "scenes/prefabs/FinaleTemplates.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/anim/ClipAnimator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/shell/Game_Animations.h"
#include "scenes/SceneKit.h"
#include "scenes/prefabs/FinaleCharacters.h"
#include "scenes/prefabs/FinaleFigureImage.h"
#include "scenes/prefabs/OutlinedTitle.h"

namespace {

/// Above the level's own canvases and its frame (the pause button), so the finale covers the level.
constexpr int kFinaleSortOrder = 100;
/// Figures are drawn at 100 pixels a world unit; on the 1920 x 1080 canvas that is 100 reference units.
constexpr float kFigureScale = 100;
/// The characters' feet on the stage, and where they stand (reference units from the screen's centre).
constexpr float kFeetY = -300;
constexpr float kStandX = 330;
/// Where the slide-in starts, past the screen's edge.
constexpr float kEnterFromX = 1250;

// What differs between finales: the prefab's name, the level key that picks both title and
// decoration, and the figure on the right. The left figure is the same in all of them.
struct FinaleTemplate {
    const char* prefab;
    const char* levelKey;
    const char* friendFigure;
};

// FinaleTemplateNames returns the rows in this order, so moving a row changes the list its callers
// see. The size must match the rows: a larger one leaves null names, which cannot become strings.
constexpr std::array<FinaleTemplate, 5> kTemplates{{
    {"Finale食物健康", "食物健康", "Figures/FinaleApple"},
    {"Finale刷牙游戏", "刷牙游戏", "Figures/FinaleBrush"},
    {"Finale色块游戏", "色块游戏", "Figures/FinaleBlocks"},
    {"Finale牙医游戏", "牙医游戏", "Figures/FinaleMirror"},
    {"Finale美容游戏", "美容游戏", "Figures/FinaleSparkle"},
}};

engine::RectTransform& UIChild(engine::GameObject& parent, std::string name, engine::Vec2 position,
                               engine::Vec2 size) {
    engine::RectTransform& rt = engine::CreateUIChild(parent, std::move(name));
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

// Taps pass through these pictures unless the caller turns raycastTarget back on, as BuildFinale
// does for the backdrop.
engine::Image& AddFinaleImage(engine::GameObject& parent, std::string name, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size) {
    engine::RectTransform& rt = UIChild(parent, std::move(name), position, size);
    auto& image = rt.gameObject().AddComponent<engine::Image>(engine::Sprite{sprite});
    image.raycastTarget = false;
    return image;
}

// The object starts where the slide's first key puts it, at x -1250 or 1250. That is beyond the
// 960-unit half width of the canvas, so it does not show at its standing place before the clip
// moves it.
engine::ClipAnimator& AddCharacter(engine::GameObject& parent, std::string name, const std::string& figure,
                                   float side) {
    engine::RectTransform& rt = UIChild(parent, std::move(name), {side * kEnterFromX, kFeetY}, {300, 400});
    engine::GameObject& obj = rt.gameObject();
    obj.transform().SetLocalScale({kFigureScale, kFigureScale, 1});
    engine::ClipAnimator& clips = AddFinaleCharacter(obj, figure, side, kStandX, kFeetY, kEnterFromX);
    obj.AddComponent<FinaleFigureImage>();
    obj.SetActive(false);  // shown when its turn comes
    return clips;
}

void BuildFinale(engine::GameObject& root, const FinaleTemplate& t) {
    MakeCanvas(root, kFinaleSortOrder);
    auto& finale = root.AddComponent<Game_Animations>();

    // The backdrop takes every tap, so nothing of the level under it reacts while the finale plays.
    engine::Image& backdrop = AddFinaleImage(root, "背景", "Sprite/Finale/背景", {}, {1920, 1080});
    // Stretching replaces the fixed 1920 x 1080, so the backdrop also covers screens of another
    // shape.
    backdrop.rectTransform().StretchToParent();
    backdrop.raycastTarget = true;
    engine::Image& rays = AddFinaleImage(root, "光芒", "Sprite/Finale/光芒", {0, 20}, {1520, 1520});
    engine::Image& confetti = AddFinaleImage(root, "彩带", "Sprite/Finale/彩带", {}, {1920, 1080});
    confetti.rectTransform().StretchToParent();
    engine::Image& stage = AddFinaleImage(root, "舞台", "Sprite/Finale/舞台", {0, -320}, {1500, 300});
    // The level key is part of the picture's name: 刷牙游戏 gives "Sprite/Finale/装饰_刷牙游戏". The right
    // side uses the same picture, mirrored by an x scale of -1.
    const std::string decoration = std::string("Sprite/Finale/装饰_") + t.levelKey;
    AddFinaleImage(root, "装饰左", decoration, {-730, -340}, {460, 380});
    engine::Image& right = AddFinaleImage(root, "装饰右", decoration, {730, -340}, {460, 380});
    right.transform().SetLocalScale({-1, 1, 1});

    // Created after the stage and before the ribbon, so the characters stand in front of the one
    // and behind the other.
    finale.animationLeft = &AddCharacter(root, "豆丁", "Figures/FinaleDouding", -1);
    finale.animationRight = &AddCharacter(root, "朋友", t.friendFigure, 1);

    engine::Image& ribbon = AddFinaleImage(root, "标题横幅", "Sprite/Finale/标题横幅", {0, 370}, {1240, 320});
    // The text is looked up while the finale is built, so a later change of language does not
    // reach a finale that already exists.
    engine::Text& title = AddLabel(root, "标题", FinaleTitle(t.levelKey), 100, {0, 375}, {1000, 150});
    title.SetColor(palette::kInk.WithAlpha(0));
    OutlinedTitle::Apply(title);
    title.gameObject().SetActive(false);  // the finale shows it and fades it in

    engine::RectTransform& skipRt = UIChild(root, "跳过", {-130, -80}, {230, 120});
    // Anchored to the top right corner, so the button keeps its distance from it on any screen
    // width. The position is set again afterwards because it now counts from that corner, not from
    // the centre.
    skipRt.SetAnchors({1, 1}, {1, 1});
    skipRt.SetAnchoredPosition({-130, -80});
    skipRt.gameObject().AddComponent<engine::Image>(engine::Sprite{"Sprite/Finale/跳过"});
    finale._btnSkip = &skipRt.gameObject().AddComponent<engine::Button>();

    finale.imgs = {&rays, &stage, &ribbon};
    finale._txtTitle = &title;
}

}  // namespace

const std::vector<std::string>& FinaleTemplateNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FinaleTemplate& t : kTemplates) {
            out.emplace_back(t.prefab);
        }
        return out;
    }();
    return names;
}

void RegisterFinaleTemplates(engine::Engine& engine) {
    for (const FinaleTemplate& t : kTemplates) {
        // A name already taken keeps its earlier prefab, so this can be called more than once.
        if (engine.HasPrefab(t.prefab)) {
            continue;
        }
        // The row is captured by value, and its pointers refer to string literals, so the builder
        // can run long after this loop has ended.
        engine.RegisterPrefab(t.prefab, [t](engine::GameObject& root) { BuildFinale(root, t); });
    }
}

std::string FinaleTitle(const std::string& levelKey) {
    if (std::optional<std::string> text = LanguageLocalization::GetLanguage("结束_" + levelKey)) {
        if (!text->empty() && text->back() == '\r') {
            text->pop_back();  // a table saved with carriage returns
        }
        // An entry that is empty, or held nothing but a carriage return, counts as missing and
        // gets the general praise below.
        if (!text->empty()) {
            return *text;
        }
    }
    return LanguageLocalization::IsChinese ? "太棒了！" : "Great job!";
}
