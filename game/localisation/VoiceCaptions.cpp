#include "game/localisation/VoiceCaptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/VoiceManager.h"
#include "game/core/Palette.h"
#include "game/localisation/LanguageLocalization.h"

namespace {

// The plate is cut in nine from one picture drawn at twice its size: corners of kBorder units keep their
// round, the edges and the middle stretch.
constexpr const char* kPlateSprite = "Sprite/Captions/字幕底板";
constexpr int kPlateTexture = 240;       // pixels, square
constexpr int kPlateTextureBorder = 80;  // pixels
constexpr float kBorder = 40;            // reference units
constexpr float kPadX = 34;
constexpr float kPadY = 12;
// Lines of the game's font (Noto Sans CJK) are 1.448 em apart.
constexpr float kLineHeight = 1.448f;

// Advance widths of printable ASCII in the game's font, in thousandths of an em; everything else is
// counted a full em wide (Chinese characters and full-width punctuation are).
constexpr std::array<std::uint16_t, 95> kAsciiAdvance = {
    224, 323, 474, 555, 555, 921, 680, 278, 338, 338, 467, 555, 278, 347, 278, 392, 555, 555, 555,
    555, 555, 555, 555, 555, 555, 555, 278, 278, 555, 555, 555, 474, 946, 608, 657, 638, 688, 589,
    552, 689, 728, 293, 535, 646, 543, 812, 723, 742, 633, 742, 635, 596, 599, 721, 575, 878, 573,
    531, 603, 338, 392, 338, 555, 559, 606, 563, 618, 510, 620, 554, 325, 564, 607, 275, 275, 552,
    284, 926, 610, 606, 620, 620, 388, 468, 377, 607, 521, 802, 498, 521, 475, 338, 270, 338, 555,
};

struct Measure {
    float total = 0;    // ems, on one line
    float longest = 0;  // ems, the longest run a line cannot break inside (a word; one character in Chinese)
};

Measure MeasureEms(std::string_view utf8) {
    Measure m;
    float word = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        if (c >= 0xF0) {
            len = 4;
        } else if (c >= 0xE0) {
            len = 3;
        } else if (c >= 0xC0) {
            len = 2;
        }
        float advance = 1.0f;
        bool breaks = len > 1;
        if (len == 1) {
            advance = c >= 32 && c < 127 ? static_cast<float>(kAsciiAdvance[c - 32]) / 1000.0f : 0.0f;
            breaks = c == ' ';
        }
        m.total += advance;
        word = breaks ? 0 : word + advance;
        m.longest = std::max(m.longest, breaks ? advance : word);
        i += len;
    }
    return m;
}

void LoadTable(std::string_view resource, std::map<std::string, std::string, std::less<>>& into) {
    engine::Engine* e = engine::Engine::Current();
    std::optional<std::string> text =
        e != nullptr ? engine::LoadTextResource(e->assetDir(), resource) : std::nullopt;
    if (!text) {
        engine::Log::Warning("找不到字幕表 {}", resource);
        return;
    }
    into = LanguageLocalization::ParseTable(*text, resource);
}

/// One of the nine pieces of the plate: column and row 0, 1, 2 from the left and from the top.
void AddPlatePiece(engine::GameObject& plate, int col, int row) {
    engine::RectTransform& rt = engine::CreateUIChild(plate, "Plate" + std::to_string(row * 3 + col));
    const float lo[] = {0, 0, 1};
    const float hi[] = {0, 1, 1};
    // Rows count from the top; anchors from the bottom.
    const int up = 2 - row;
    rt.SetAnchors({lo[col], lo[up]}, {hi[col], hi[up]});
    rt.SetPivot({lo[col] + (hi[col] - lo[col]) * 0.5f, lo[up] + (hi[up] - lo[up]) * 0.5f});
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({col == 1 ? -2 * kBorder : kBorder, up == 1 ? -2 * kBorder : kBorder});
    const int edges[] = {0, kPlateTextureBorder, kPlateTexture - kPlateTextureBorder, kPlateTexture};
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    // Crops count from the picture's bottom edge, like the anchors.
    image.SetSpriteFromTextureRect(
        kPlateSprite, {edges[col], edges[up], edges[col + 1] - edges[col], edges[up + 1] - edges[up]});
    image.raycastTarget = false;
}

}  // namespace

bool VoiceCaptions::IsOn() {
    engine::Engine* e = engine::Engine::Current();
    return e == nullptr || e->store().GetInt(kStoreKey, 1) != 0;
}

void VoiceCaptions::SetOn(bool on) {
    engine::Engine* e = engine::Engine::Current();
    if (e == nullptr) {
        return;
    }
    e->store().SetInt(kStoreKey, on ? 1 : 0);
    if (exists()) {
        Instance().on_ = on;
        Instance().Refresh();
    }
}

void VoiceCaptions::Awake() {
    if (!KeepOneAcrossScenes()) {
        // The scene copy arrives with each scene, right after the scene's own voice player: the serving
        // copy looks for it before any line of the new scene can start.
        Instance().Follow();
        return;
    }
    LoadTable(kChineseTable, chinese_);
    LoadTable(kEnglishTable, english_);
    BuildCanvas();
    on_ = IsOn();  // read once: the switch changes only through SetOn
    Follow();
    Refresh();
}

void VoiceCaptions::OnDestroy() {
    Unfollow();
}

void VoiceCaptions::Update() {
    if (instance.Get() != this) {
        return;
    }
    Follow();
    if (!line_.empty() && engine().time().unscaledTime >= lineEnd_) {
        line_.clear();
    }
    Refresh();
}

std::string VoiceCaptions::CaptionFor(std::string_view voiceName) const {
    const auto& table = LanguageLocalization::IsChinese ? chinese_ : english_;
    auto it = table.find(voiceName);
    return it != table.end() ? it->second : std::string();
}

bool VoiceCaptions::shown() const {
    const engine::GameObject* caption = caption_.Get();
    return caption != nullptr && caption->activeSelf();
}

std::string VoiceCaptions::shownText() const {
    const engine::Text* text = text_.Get();
    return shown() && text != nullptr ? text->text : std::string();
}

void VoiceCaptions::Follow() {
    VoiceManager* serving = VoiceManager::Instance.Get();
    // An empty handle with observers still counted: the watched player is gone.
    if (serving == watched_.Get() && (serving != nullptr || lineObserver_ == 0)) {
        return;
    }
    Unfollow();
    if (serving == nullptr) {
        return;
    }
    watched_ = serving;
    lineObserver_ = serving->AddVoiceObserver([this](const std::string& name) { OnLineStarted(name); });
    stopObserver_ = serving->AddStopObserver([this] { Hide(); });
}

void VoiceCaptions::Unfollow() {
    if (VoiceManager* old = watched_.Get()) {
        old->RemoveVoiceObserver(lineObserver_);
        old->RemoveStopObserver(stopObserver_);
    }
    watched_.Reset();
    lineObserver_ = 0;
    stopObserver_ = 0;
    // A line of a player that is gone ends with it.
    Hide();
}

void VoiceCaptions::OnLineStarted(const std::string& voiceName) {
    const VoiceManager* player = watched_.Get();
    const engine::AudioClip* clip = player != nullptr ? player->FindVoice(voiceName) : nullptr;
    line_ = CaptionFor(voiceName);
    lineEnd_ = engine().time().unscaledTime + (clip != nullptr ? clip->length() : 0.0);
    if (clip == nullptr) {
        line_.clear();
    }
    Refresh();
}

void VoiceCaptions::Hide() {
    line_.clear();
    Refresh();
}

void VoiceCaptions::Refresh() {
    engine::GameObject* caption = caption_.Get();
    engine::Text* text = text_.Get();
    if (caption == nullptr || text == nullptr) {
        return;
    }
    const bool show = on_ && !line_.empty();
    if (show && text->text != line_) {
        text->text = line_;
        laidOutText_.clear();
    }
    if (show) {
        Layout();
    }
    if (caption->activeSelf() != show) {
        caption->SetActive(show);
    }
}

const CaptionPlacement& VoiceCaptions::PlacementHere() const {
    auto it = scenePlacements.find(engine().activeSceneName());
    return it != scenePlacements.end() ? it->second : placement;
}

void VoiceCaptions::Layout() {
    const engine::Screen& screen = engine().screen();
    const bool portrait = screen.height() > screen.width();
    // Compared in place: this runs every frame a caption shows, and must not allocate.
    const std::string& scene = engine().activeSceneName();
    if (portrait == portrait_ && scene == laidOutScene_ && text_->text == laidOutText_) {
        return;
    }
    laidOutScene_ = scene;
    laidOutText_ = text_->text;
    if (portrait != portrait_) {
        portrait_ = portrait;
        auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
        scaler->referenceResolution = portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
        scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
    const CaptionPlacement& where = PlacementHere();
    const float canvasWidth = portrait ? 1080.0f : 1920.0f;
    const float plateMax = std::min(where.maxWidth, canvasWidth - 2 * std::max(where.margin, 10.0f));
    const float textMax = std::max(100.0f, plateMax - 2 * kPadX);

    // One line if it fits, else two with the break near the middle; a caption too long for two lines
    // at the usual size gets a smaller font.
    const Measure m = MeasureEms(text_->text);
    float size = kFontSize;
    int lines = 1;
    float textWidth = m.total * size;
    if (textWidth > textMax) {
        lines = 2;
        // A greedy wrap at half the text plus its longest unbreakable run never needs a third line.
        const float need = m.total * 0.5f + m.longest;
        size = std::clamp(textMax / need, kMinFontSize, kFontSize);
        textWidth = std::min(textMax, need * size);
    }
    // A little slack over the measure, so a font that runs wider than the table still fits.
    textWidth = std::min(textMax, textWidth * 1.04f + 4);
    const float lineHeight = size * kLineHeight;

    text_->fontSize = size;
    auto& textRect = text_->rectTransform();
    textRect.SetSizeDelta({textWidth, lineHeight * static_cast<float>(lines)});

    auto& rt = engine::RectTransform::Of(*caption_);
    const bool top = where.edge == CaptionPlacement::Edge::Top;
    rt.SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
    rt.SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt.SetAnchoredPosition({0, top ? -where.margin : where.margin});
    rt.SetSizeDelta({std::max(textWidth + 2 * kPadX, 2 * kBorder),
                     std::max(lineHeight * static_cast<float>(lines) + 2 * kPadY, 2 * kBorder)});
}

void VoiceCaptions::BuildCanvas() {
    engine::GameObject& root = gameObject();
    engine::RectTransform::Of(root);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 1.0f;
    root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;

    engine::RectTransform& caption = engine::CreateUIChild(root, "Caption");
    engine::RectTransform& plate = engine::CreateUIChild(caption.gameObject(), "Plate");
    plate.StretchToParent();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            AddPlatePiece(plate.gameObject(), col, row);
        }
    }
    engine::RectTransform& label = engine::CreateUIChild(caption.gameObject(), "Text");
    auto& text = label.gameObject().AddComponent<engine::Text>();
    text.SetColor(palette::kInk);
    text.raycastTarget = false;
    caption_ = &caption.gameObject();
    text_ = &text;
    caption.gameObject().SetActive(false);
}
