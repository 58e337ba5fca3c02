#include "scenes/shell/ShellPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RuledLines.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SpreadUI.h"
#include "game/audio/VoiceManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/localisation/LanguageMgr.h"
#include "game/localisation/UI_LanguageMgr.h"
#include "game/localisation/VoiceCaptions.h"
#include "game/services/UINotifier.h"
#include "game/shell/UIAboutUsMgr.h"
#include "scenes/SceneKit.h"

engine::Image& AddLanguageImage(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                float scale, LanguagePictures& pictures) {
    engine::Image& image = AddImage(parent, std::move(name), "", position, scale);
    pictures.emplace_back(&image);
    return image;
}

void AddLanguagePanel(engine::GameObject& parent, engine::Vec2 position, LanguagePictures pictures,
                      bool withToggles) {
    if (!withToggles) {
        engine::GameObject& obj = parent.CreateChild("UI_LanguageMgr");
        obj.AddComponent<UI_LanguageMgr>()._imgs = std::move(pictures);
        return;
    }
    engine::Image& plate = AddImage(parent, "语言面板", "Sprite/Panels/语言面板", position, 0.85f);
    engine::GameObject& obj = plate.gameObject();
    auto& group = obj.AddComponent<engine::ToggleGroup>();
    // The plate is 380 x 470; its toggles sit at y 205 and 355 of the picture.
    engine::Toggle& cn =
        AddImageToggle(obj, "中文", "Sprite/Panels/语言中文", "Sprite/Panels/语言中文_选中", {0, 30});
    engine::Toggle& en =
        AddImageToggle(obj, "English", "Sprite/Panels/语言英文", "Sprite/Panels/语言英文_选中", {0, -120});
    auto& mgr = obj.AddComponent<UI_LanguageMgr>();
    mgr._imgs = std::move(pictures);
    mgr._togCN = &cn;
    mgr._togENG = &en;
    cn.SetGroup(&group);
    en.SetGroup(&group);
    // Turning a toggle on switches; the group turns the other one off, which does nothing.
    cn.onValueChanged.Add([&mgr](bool on) {
        if (on) {
            mgr.SetChinese();
        }
    });
    en.onValueChanged.Add([&mgr](bool on) {
        if (on) {
            mgr.SetEnglish();
        }
    });
}

void AddSettingsPanel(engine::Scene& scene, engine::GameObject& buttonParent, engine::Vec2 buttonPosition,
                      LanguagePictures& pictures) {
    engine::GameObject& canvas = AddCanvas(scene, "SettingsCanvas", 20);
    engine::Image& mask = AddCover(canvas, "遮罩", "Sprite/Panels/遮罩");
    mask.gameObject().SetActive(false);
    auto& settings = canvas.AddComponent<SpreadUI>();
    settings._goMask = &mask.gameObject();

    engine::Image& board = AddImage(canvas, "设置面板", "Sprite/Panels/设置面板", {0, SpreadUI::kRestY});
    engine::GameObject& panel = board.gameObject();
    // A moment that suits the timed promotion popups.
    panel.AddComponent<UINotifier>();
    // Board 1100 x 700 centred at (960, 560) of the layout: offsets below are from its centre.
    AddLanguageImage(panel, "声音设置标题", {0, 280}, 1, pictures);
    struct Channel {
        const char* name;
        const char* label;
        float x;
        engine::Weak<engine::Toggle>* field;
        void (SpreadUI::*handler)();
    };
    // Five switches side by side, a little smaller than drawn so that they fit the board.
    constexpr float kStep = 215;
    constexpr float kToggleScale = 0.82f;
    const Channel channels[] = {
        {"音乐", "音乐", -2 * kStep, &settings.togBGM, &SpreadUI::OnClickBGM},
        {"音效", "音效", -kStep, &settings.togEffect, &SpreadUI::OnClickEffect},
        {"语音", "语音", 0, &settings.togVoice, &SpreadUI::OnClickVoice},
    };
    for (const Channel& c : channels) {
        const std::string off = std::string("Sprite/Panels/") + c.name + "关";
        const std::string on = std::string("Sprite/Panels/") + c.name + "开";
        engine::Toggle& toggle =
            AddImageToggle(panel, std::string("tog") + c.name, off, on, {c.x, 20}, kToggleScale);
        toggle.SetIsOnWithoutNotify(true);  // the switches start on; SpreadUI brings them in line
        *c.field = &toggle;
        auto handler = c.handler;
        toggle.onValueChanged.Add([&settings, handler](bool) { (settings.*handler)(); });
        AddLanguageImage(panel, c.label, {c.x, -120}, kToggleScale, pictures);
    }
    // Captions: a switch of their own, stored by the captions.
    engine::Toggle& captions = AddImageToggle(panel, "tog字幕", "Sprite/Panels/字幕关",
                                              "Sprite/Panels/字幕开", {kStep, 20}, kToggleScale);
    captions.SetIsOnWithoutNotify(VoiceCaptions::IsOn());
    captions.onValueChanged.Add([](bool on) {
        VoiceCaptions::SetOn(on);
        AudioManager::Instance().PlayEffect("按钮");
    });
    AddLanguageImage(panel, "字幕", {kStep, -120}, kToggleScale, pictures);
    // English voices: the English reading of the lines in an English run, stored by the voice player.
    engine::Toggle& english = AddImageToggle(panel, "tog英语语音", "Sprite/Panels/英语语音关",
                                             "Sprite/Panels/英语语音开", {2 * kStep, 20}, kToggleScale);
    english.SetIsOnWithoutNotify(VoiceManager::EnglishVoicesOn());
    english.onValueChanged.Add([](bool on) {
        VoiceManager::SetEnglishVoices(on);
        AudioManager::Instance().PlayEffect("按钮");
    });
    AddLanguageImage(panel, "英语语音", {2 * kStep, -120}, kToggleScale, pictures);
    AddImageButton(panel, "关闭", "Sprite/Panels/关闭", {520, 270},
                   [&settings, &panel] { settings.Close(panel); });
    panel.SetActive(false);

    AddImageButton(buttonParent, "设置按钮", "Sprite/Panels/设置按钮", buttonPosition,
                   [&settings, &panel] { settings.Show(panel); });
}

namespace {

engine::GameObject& AddAgreementPanel(engine::GameObject& canvas, const char* name, const char* folder,
                                      bool chinese, engine::Weak<engine::Button>& close) {
    engine::RectTransform& root = engine::CreateUIChild(canvas, name);
    root.StretchToParent();
    AddCover(root.gameObject(), "遮罩", "Sprite/Panels/遮罩");
    engine::Image& board = AddImage(root.gameObject(), "协议面板", "Sprite/Panels/协议面板", {0, -20});
    engine::GameObject& b = board.gameObject();
    // Each panel keeps its own language, whatever the app's current one.
    AddImage(b, "协议标题", std::string(folder) + "/UI/协议标题", {0, 390});
    close = &AddImageButton(b, "关闭", "Sprite/Panels/关闭", {690, 400});

    // The white page spans x 60-1440, y 190-810 of the 1500 x 920 board; the text scrolls inside it, its
    // scroll bar at the page's right edge.
    engine::RectTransform& view = engine::CreateUIChild(b, "Viewport");
    view.SetAnchoredPosition({-25, -40});
    view.SetSizeDelta({1250, 560});
    view.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{1, 1, 1, 0});
    view.gameObject().AddComponent<engine::RectMask>();
    // As tall as its text, hung from the top of the page.
    engine::RectTransform& content = engine::CreateUIChild(view.gameObject(), "Content");
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    // The page's rules run under the lines of the text and scroll with them.
    auto& rules = content.gameObject().AddComponent<engine::RuledLines>();
    rules.SetColor(palette::kSky);
    rules.thickness = 5;
    rules.lift = 4;
    rules.ruleBelowText = true;
    std::string text;
    const auto table = LanguageLocalization::LoadTable(chinese ? LanguageLocalization::Chinese
                                                               : LanguageLocalization::English);
    for (int i = 1;; ++i) {
        auto it = table.find("协议" + std::to_string(i));
        if (it == table.end()) {
            break;
        }
        text += (text.empty() ? "" : "\n") + it->second;
    }
    auto& label = content.gameObject().AddComponent<engine::Text>(text);
    label.fontSize = 38;
    label.alignment = engine::TextAlign::Left;
    label.SetColor(palette::kInk);
    content.gameObject().AddComponent<engine::ContentSizeFitter>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &view;
    scroll.horizontal = false;

    engine::RectTransform& track = engine::CreateUIChild(b, "Scrollbar");
    track.SetAnchoredPosition({632, -40});
    track.SetSizeDelta({24, 560});
    track.gameObject().AddComponent<engine::Image>(engine::Sprite{"Sprite/Panels/滚动条"}).raycastTarget =
        false;
    engine::RectTransform& handle = engine::CreateUIChild(track.gameObject(), "Handle");
    handle.SetSizeDelta({24, 160});
    handle.gameObject()
        .AddComponent<engine::Image>(engine::Sprite{"Sprite/Panels/滚动条滑块"})
        .raycastTarget = false;
    auto& bar = track.gameObject().AddComponent<engine::Scrollbar>();
    bar.scrollRect = &scroll;
    bar.handle = &handle;
    root.gameObject().SetActive(false);
    return root.gameObject();
}

}  // namespace

void AddAboutUs(engine::Scene& scene, engine::GameObject& parent, LanguagePictures& pictures) {
    AddLanguageImage(parent, "关于我们", ArtPos(230, 90), 1, pictures)
        .gameObject()
        .AddComponent<engine::Button>();
    AddLanguageImage(parent, "隐私协议", ArtPos(230, 235), 1, pictures)
        .gameObject()
        .AddComponent<engine::Button>();

    engine::GameObject& canvas = AddCanvas(scene, "AgreementCanvas", 30);
    // With the buttons: it finds them by name when it starts, so it starts when they show.
    auto& about = parent.AddComponent<UIAboutUsMgr>();
    about.IsShowXieYi = true;
    // The build's agreement follows the language the scene is built for.
    about.CurrentLanguage = LanguageMgr::StartingLanguage(Language::Chinese);
    about._goScroll_Cn =
        &AddAgreementPanel(canvas, "协议_中文", LanguageLocalization::CNSprite, true, about._btnClose_Cn);
    about._goScroll_En = &AddAgreementPanel(canvas, "协议_English", LanguageLocalization::ENGSprite, false,
                                            about._btnClose_En);
}
