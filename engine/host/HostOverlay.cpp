/*
 * Builds modal UI canvases in code and runs them: a timed ad, a countdown with a reward, and a
 * digit gate. Each static Show makes the root through MakeRoot, puts its component on it, and
 * fills the panel through the shared Add helpers. From then on Update advances the timers, and a
 * click or the back key can end in Close, which destroys the root and runs onClosed. Widgets that
 * change later are held as weak handles and checked before use. Show leaves callbacks such as
 * onClosed and onRewarded empty, so the caller sets them on the reference it gets back.
 */
#include "engine/host/HostOverlay.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kTitleSize = 52;
constexpr float kTitleTabSize = 46;
constexpr float kBodySize = 40;
constexpr Vec2 kTabSize{780, 130};
constexpr Vec2 kCloseSize{136, 146};
constexpr Vec2 kBigButton{600, 160};
constexpr Vec2 kKeySize{136, 146};

// Reads back the size MakeRoot gave the panel, so the title and close button helpers need no size
// passed in. The cast is there because RectTransform::Of is given a mutable object; the size is
// only read.
Vec2 PanelSize(const GameObject& panel) {
    return RectTransform::Of(const_cast<GameObject&>(panel)).sizeDelta();
}

// The round close button overlaps the board's top right corner, as on the game's own panels.
Vec2 CloseSpot(Vec2 panelSize) {
    // For a 1000x640 panel this is {460, 290}. The button is 136x146, so it sticks out 28 units
    // past the right edge and 43 above the top.
    return {panelSize.x * 0.5f - 40, panelSize.y * 0.5f - 30};
}

}  // namespace

// --- HostOverlay -----------------------------------------------------------------------------------

void HostOverlay::Close() {
    if (closed_) {
        return;
    }
    // Set before the callback runs, so an onClosed that calls Close again returns at the check
    // above.
    closed_ = true;
    engine().Destroy(gameObject());
    if (onClosed) {
        // Moved to a local first: the callback may then assign onClosed without destroying the
        // function that is still running.
        auto done = std::move(onClosed);
        onClosed = nullptr;
        done();
    }
}

void HostOverlay::Awake() {
    ModalPanel& modal = ModalPanel::Of(gameObject());
    modal.SetTakesBackKey(true);
    // The modal panel keeps this callback, so it holds a weak handle: a back key that comes after
    // the overlay is gone or closed does nothing. OnBack is virtual, which lets the ad refuse
    // until its button shows.
    modal.onBack = [self = Weak<HostOverlay>(this)] {
        if (HostOverlay* o = self.Get(); o != nullptr && !o->closed_) {
            o->OnBack();
        }
    };
}

// The child name "Panel" is a contract: panel() finds the board by it, so the Add helpers work
// only on a root made here.
GameObject& HostOverlay::MakeRoot(Engine& engine, std::string name, int sortOrder, Vec2 panelSize) {
    GameObject& root = engine.persistentScene().CreateObject(std::move(name));
    auto& scaler = root.AddComponent<CanvasScaler>();
    const Screen& screen = engine.screen();
    // Decided once, when the overlay is made. A 1080x2400 screen gets the portrait reference; a
    // square one counts as landscape.
    const bool portrait = screen.height() > screen.width();
    scaler.referenceResolution = portrait ? Vec2{1080, 1920} : Vec2{1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    root.AddComponent<Canvas>().sortOrder = sortOrder;

    RectTransform& blocker = CreateUIChild(root, "Blocker");
    blocker.StretchToParent();
    // Stays a raycast target, unlike the tab below, because catching taps is its job.
    blocker.gameObject().AddComponent<Image>().SetColor(kInk.WithAlpha(0.6f));

    RectTransform& panel = CreateUIChild(root, "Panel");
    panel.SetSizeDelta(panelSize);
    auto& image = panel.gameObject().AddComponent<Image>();
    image.sprite.texture = kPanelSprite;
    // The tab sits on the board's top edge; the title is written on it.
    RectTransform& tab = CreateUIChild(panel.gameObject(), "Tab");
    tab.SetSizeDelta(kTabSize);
    // On a panel 640 high the centre is at y = 310, so the tab, 130 high, spans 245 to 375 and
    // straddles the edge at 320.
    tab.SetAnchoredPosition({0, panelSize.y * 0.5f - 10});
    tab.gameObject().AddComponent<Image>(Sprite{kTabSprite}).raycastTarget = false;
    return root;
}

Text& HostOverlay::AddTitle(std::string text) {
    // Sits 4 units above the tab's centre, in a 670x90 box that keeps the text off the tab's rim.
    return AddLabel("Title", std::move(text), {0, PanelSize(panel()).y * 0.5f - 6}, kTabSize - Vec2{110, 40},
                    kTitleTabSize);
}

void HostOverlay::AddPicture(std::string name, std::string sprite, Vec2 pos, Vec2 size) {
    RectTransform& rt = CreateUIChild(panel(), std::move(name));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    rt.gameObject().AddComponent<Image>(Sprite{std::move(sprite)}).raycastTarget = false;
}

GameObject& HostOverlay::AddCloseButton(std::function<void()> onClick) {
    // The empty label makes AddButton skip the text child, so the font size has no effect here.
    return AddButton("Close", "", CloseSpot(PanelSize(panel())), kCloseSize, kTitleSize, std::move(onClick),
                     kCloseSprite);
}

// Dereferenced without a check, which relies on MakeRoot having created the child and on nobody
// renaming it.
GameObject& HostOverlay::panel() const {
    return *gameObject().FindChild("Panel");
}

Text& HostOverlay::AddLabel(std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize) {
    RectTransform& rt = CreateUIChild(panel(), std::move(name));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    auto& label = rt.gameObject().AddComponent<Text>(std::move(text));
    label.fontSize = fontSize;
    label.SetColor(kInk);
    return label;
}

GameObject& HostOverlay::AddButton(std::string name, std::string label, Vec2 pos, Vec2 size, float fontSize,
                                   std::function<void()> onClick, const char* sprite) {
    RectTransform& rt = CreateUIChild(panel(), std::move(name));
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    GameObject& obj = rt.gameObject();
    obj.AddComponent<Image>().sprite.texture = sprite;
    auto& button = obj.AddComponent<Button>();
    // The button lives inside the overlay, so `this` outlives every click it can deliver.
    button.onClick.Add([this, onClick = std::move(onClick)] {
        // A closed overlay's object lasts until the end of the frame, so a second click in that
        // frame can still arrive and is dropped here.
        if (!closed_) {
            onClick();
        }
    });
    // Buttons whose sprite says it all get no text child.
    if (label.empty()) {
        return obj;
    }
    RectTransform& text = CreateUIChild(obj, "Label");
    text.StretchToParent();
    // Clear of the button's shadow at its foot.
    text.SetAnchoredPosition({0, 5});
    auto& t = text.gameObject().AddComponent<Text>(std::move(label));
    t.fontSize = fontSize;
    t.SetColor(kInk);
    return obj;
}

// --- AdOverlay -------------------------------------------------------------------------------------

AdOverlay& AdOverlay::Show(Engine& engine, double closeDelay) {
    constexpr Vec2 kPanel{1000, 640};
    // Lives until Show returns, so it spans the making of the whole overlay.
    Engine::BuildBatch batch(engine);
    GameObject& root = MakeRoot(engine, kName, kSortOrder, kPanel);
    auto& ad = root.AddComponent<AdOverlay>();
    // A delay of -1 becomes 0 and 12 becomes 5, so the button cannot be held back longer than five
    // seconds.
    ad.closeDelay_ = std::clamp(closeDelay, 0.0, 5.0);
    ad.AddTitle("广告 · Ad");
    ad.AddPicture("Picture", "Sprite/Host/广告", {-260, 40}, {300, 260});
    ad.AddLabel("Chinese", "这里会有一条广告。", {130, 80}, {560, 70}, kBodySize);
    ad.AddLabel("English", "An ad would show here.", {130, 0}, {560, 70}, kBodySize);
    // A big button at the foot of the board rather than a corner cross: easy to find, hard to miss.
    GameObject& close =
        ad.AddButton("Close", "关闭 · Close", {0, -190}, {420, 150}, kBodySize, [&ad] { ad.Close(); });
    // With no delay the button shows at once; otherwise it starts inactive and Update turns it on.
    // The button's own active flag is the state that closeShown and OnBack go by.
    close.SetActive(ad.closeDelay_ <= 0);
    ad.close_ = &close;
    return ad;
}

void AdOverlay::OnBack() {
    if (closeShown()) {
        Close();
    }
}

bool AdOverlay::closeShown() const {
    const GameObject* close = close_.Get();
    return close != nullptr && close->activeSelf();
}

void AdOverlay::Update() {
    elapsed_ += engine().time().unscaledDeltaTime;
    // The activeSelf test keeps this from switching the button on again each frame after the delay
    // has run out.
    if (GameObject* close = close_.Get();
        close != nullptr && !close->activeSelf() && elapsed_ >= closeDelay_) {
        close->SetActive(true);
    }
}

// --- VideoOverlay ----------------------------------------------------------------------------------

VideoOverlay& VideoOverlay::Show(Engine& engine, double seconds, VideoTip tip) {
    constexpr Vec2 kPanel{1100, 680};
    Engine::BuildBatch batch(engine);
    // The offsets stack the overlays: ad at 30000, video at 30010, gate at 30020, so a gate opened
    // over a video lies on top.
    GameObject& root = MakeRoot(engine, kName, kSortOrder + 10, kPanel);
    auto& video = root.AddComponent<VideoOverlay>();
    // A negative length counts as 0, which makes the collect button show from the start.
    video.remaining_ = std::max(0.0, seconds);
    video.length_ = video.remaining_;
    video.english_ = tip.english;
    const bool en = tip.english;
    video.AddTitle(en ? "Tooth-care tip" : "护牙小贴士");
    video.AddPicture("Picture", tip.picture.empty() ? "Sprite/Host/视频" : tip.picture, {-290, 50},
                     {340, 300});
    // The text is moved out here; after this line only the voice is still read from the tip.
    video.AddLabel("Tip", std::move(tip.text), {170, 90}, {560, 230}, kBodySize);
    video.status_ = &video.AddLabel("Status", "", {170, -50}, {560, 70}, kBodySize);
    // The bar fills where the collect button will show, so the board is not half empty while the tip plays.
    RectTransform& track = CreateUIChild(video.panel(), "Progress");
    track.SetSizeDelta({640, 64});
    track.SetAnchoredPosition({0, -210});
    track.gameObject().AddComponent<Image>(Sprite{"Sprite/Host/进度槽"}).raycastTarget = false;
    RectTransform& fill = CreateUIChild(track.gameObject(), "Fill");
    fill.SetSizeDelta({600, 24});
    fill.SetAnchoredPosition({0, 3});
    auto& fillImage = fill.gameObject().AddComponent<Image>(Sprite{"Sprite/Host/进度"});
    fillImage.raycastTarget = false;
    fillImage.fill = ImageFill::Horizontal;
    video.progress_ = &track.gameObject();
    video.progressFill_ = &fillImage;
    // Open from the start. It goes straight to Close, so rewarded_ stays false and onRewarded does
    // not run.
    video.AddCloseButton([&video] { video.Close(); });
    GameObject& finish = video.AddButton(
        "Finish", en ? "Got it!" : "知道啦！", {0, -210}, kBigButton, kBodySize,
        [&video] {
            // Set before either callback, so both onRewarded and onClosed can already read
            // rewarded() as true. Close comes last, which puts onClosed after onRewarded.
            video.rewarded_ = true;
            if (video.onRewarded) {
                auto rewarded = std::move(video.onRewarded);
                video.onRewarded = nullptr;
                rewarded();
            }
            video.Close();
        },
        "Sprite/Host/领取");
    video.finish_ = &finish;
    if (!tip.voice.empty()) {
        // A clip that fails to load leaves the tip silent. The countdown runs on `seconds` alone
        // and does not follow the clip's length.
        if (auto clip = AudioClip::Load(tip.voice)) {
            auto& source = root.AddComponent<AudioSource>();
            source.SetClip(std::move(clip));
            source.Play();
        }
    }
    // Sets the first state: the status label was made empty and the collect button active. A tip
    // of zero length depends on this call, because Update refreshes only while time remains.
    video.Refresh();
    return video;
}

bool VideoOverlay::finishShown() const {
    const GameObject* finish = finish_.Get();
    return finish != nullptr && finish->activeSelf();
}

void VideoOverlay::Update() {
    if (remaining_ > 0) {
        // Clamped so the last step lands on exactly 0; that Refresh swaps the bar for the button,
        // and later updates do nothing.
        remaining_ = std::max(0.0, remaining_ - engine().time().unscaledDeltaTime);
        Refresh();
    }
}

// With a length of 15 and 6 seconds left this is 1 - 6/15 = 0.6. A zero length counts as fully
// played, which avoids dividing by zero.
float VideoOverlay::played() const {
    return length_ > 0 ? static_cast<float>(1 - remaining_ / length_) : 1.0f;
}

// Derives the whole display from remaining_. The bar and the collect button share one spot, and
// the opposite tests keep just one of them active.
void VideoOverlay::Refresh() {
    if (GameObject* finish = finish_.Get()) {
        finish->SetActive(remaining_ <= 0);
    }
    if (GameObject* progress = progress_.Get()) {
        progress->SetActive(remaining_ > 0);
    }
    if (Image* fill = progressFill_.Get()) {
        fill->fillAmount = played();
    }
    if (Text* status = status_.Get()) {
        // Rounded up, so 4.2 shows 5 and 0.3 shows 1; the label does not read 0 while the tip
        // still runs.
        const int left = static_cast<int>(std::ceil(remaining_));
        if (remaining_ > 0) {
            status->text = english_ ? fmt::format("{} s left", left) : fmt::format("还有 {} 秒", left);
        } else {
            status->text = english_ ? "All watched!" : "看完啦！";
        }
    }
}

// --- GateOverlay -----------------------------------------------------------------------------------

GateOverlay& GateOverlay::Show(Engine& engine, ParentalGate gate, bool english) {
    constexpr Vec2 kPanel{1000, 900};
    constexpr float kGap = 160;
    Engine::BuildBatch batch(engine);
    GameObject& root = MakeRoot(engine, kName, kSortOrder + 20, kPanel);
    auto& g = root.AddComponent<GateOverlay>(gate, english);
    g.AddTitle(english ? "For grown-ups" : "家长确认");
    g.AddLabel("Prompt", g.gate_.Prompt(english), {0, 270}, {900, 64}, kBodySize);
    // Starts empty, as nothing has been tapped; the first tap fills it through Refresh.
    g.progress_ = &g.AddLabel("Progress", "", {0, 200}, {900, 64}, kBodySize);
    g.AddPicture("Picture", "Sprite/Host/家长", {-360, -140}, {160, 176});
    g.AddCloseButton([&g] { g.Close(); });
    for (int digit = 1; digit <= 9; ++digit) {
        // Lays the keys out in rows of three from the top left. Digit 6 gives row 1, column 2, so
        // it sits at {160, -120}. A gap of 160 between centres leaves 24 units between keys
        // sideways and 14 up and down.
        const int row = (digit - 1) / 3;
        const int col = (digit - 1) % 3;
        const Vec2 at{(static_cast<float>(col) - 1) * kGap, 40 - static_cast<float>(row) * kGap};
        g.AddButton(
            fmt::format("Digit{}", digit), std::to_string(digit), at, kKeySize, 64,
            [&g, digit] { g.OnDigit(digit); }, "Sprite/Host/数字键");
    }
    return g;
}

void GateOverlay::OnDigit(int digit) {
    if (failed()) {
        return;  // the wrong answer is on screen; the gate closes by itself
    }
    // The gate keeps the sequence and the verdict; this only turns its answer into UI. On a pass
    // onPassed runs before onClosed, and Close then makes the keys dead.
    switch (gate_.Tap(digit)) {
        case ParentalGate::Step::Next:
            Refresh();
            return;
        case ParentalGate::Step::Passed:
            if (onPassed) {
                auto passed = std::move(onPassed);
                onPassed = nullptr;
                passed();
            }
            Close();
            return;
        case ParentalGate::Step::Failed:
            Refresh();
            return;
    }
}

void GateOverlay::Refresh() {
    if (Text* progress = progress_.Get()) {
        // Failure replaces the tapped words with the wrong-answer text, in red.
        progress->text = failed() ? ParentalGate::WrongText(english_) : gate_.Progress(english_);
        progress->SetColor(failed() ? Color::Rgb(0xc6, 0x28, 0x28) : kInk);
    }
}

void GateOverlay::Update() {
    if (failed()) {
        // Counts only after a wrong tap, so the message stays up for its full time however long
        // the gate was open before.
        sinceWrong_ += engine().time().unscaledDeltaTime;
        if (sinceWrong_ >= kWrongSeconds) {
            Close();
        }
    }
}

}  // namespace engine
