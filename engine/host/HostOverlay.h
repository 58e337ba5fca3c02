#pragma once

// The desktop host's overlays: a full-screen ad, a rewarded video and the parental gate. Each is a root UI
// canvas above every game canvas, kept across scene loads, with a tinted blocker over the whole screen
// that takes every tap while the overlay shows, and a panel in the middle. Each is a modal panel: the
// game's colliders hear no pointer and the game does not see the back key while it shows; the back key
// does what the overlay's close button does, once that shows. Timers run on unscaled time, so they run on
// while the game is paused. Objects are named for scripts: "HostAd/Panel/Close",
// "HostVideo/Panel/Finish", "ParentalGate/Panel/Digit7".

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/host/ParentalGate.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Engine;
class Image;
class Text;

/// Base of the overlays: closing, and the labels and buttons of the panel.
class HostOverlay : public Component {
public:
    /// Sort order of the lowest overlay canvas; game canvases stay below it.
    static constexpr int kSortOrder = 30000;
    static constexpr Color kInk = Color::Rgb(0x2b, 0x4a, 0x7a);
    static constexpr const char* kPanelSprite = "Sprite/UI/面板";
    static constexpr const char* kButtonSprite = "Sprite/UI/按钮";
    /// The yellow tab on the board's top edge that carries the title, and the round close button.
    static constexpr const char* kTabSprite = "Sprite/Host/标题牌";
    static constexpr const char* kCloseSprite = "Sprite/Host/关闭";

    /// Runs once, when the overlay closes for whatever reason.
    std::function<void()> onClosed;

    /// Hides the overlay (its object goes at the end of the frame) and runs `onClosed`; once only.
    void Close();
    bool closed() const { return closed_; }

protected:
    /// The back key while the overlay is the top modal panel: closes it.
    virtual void OnBack() { Close(); }
    void Awake() override;

    /// Makes the root canvas, the blocker and a panel of `panelSize` reference units with its title tab.
    static GameObject& MakeRoot(Engine& engine, std::string name, int sortOrder, Vec2 panelSize);
    GameObject& panel() const;
    /// The title, written on the tab.
    Text& AddTitle(std::string text);
    /// A picture at its own size, centred at `pos`; never a raycast target.
    void AddPicture(std::string name, std::string sprite, Vec2 pos, Vec2 size);
    /// The round close button at the board's top right corner.
    GameObject& AddCloseButton(std::function<void()> onClick);
    /// A label centred at `pos` (reference units from the panel's centre).
    Text& AddLabel(std::string name, std::string text, Vec2 pos, Vec2 size, float fontSize);
    /// A button (yellow unless `sprite` says otherwise) with a label; `onClick` runs on a click while the
    /// overlay is open.
    GameObject& AddButton(std::string name, std::string label, Vec2 pos, Vec2 size, float fontSize,
                          std::function<void()> onClick, const char* sprite = kButtonSprite);

private:
    bool closed_ = false;
};

/// A stand-in for a full-screen ad. Its close button shows after `closeDelay` seconds (0 to 5).
class AdOverlay final : public HostOverlay {
public:
    static constexpr const char* kName = "HostAd";
    static AdOverlay& Show(Engine& engine, double closeDelay);
    bool closeShown() const;

protected:
    /// Closes the ad once its close button shows; before that the ad plays on.
    void OnBack() override;
    void Update() override;

private:
    double closeDelay_ = 0;
    double elapsed_ = 0;
    Weak<GameObject> close_;
};

/// What a video overlay shows.
struct VideoTip {
    std::string picture;  // empty: the host's own video picture
    std::string voice;    // empty: silent
    std::string text;
    bool english = false;
};

/// What plays in place of a rewarded video: a tooth-care tip (a picture, a voice line and its text) with
/// a countdown of `seconds`, then a button that collects the reward. Closing it before (or instead of)
/// collecting earns nothing. It speaks one language, the game's.
class VideoOverlay final : public HostOverlay {
public:
    static constexpr const char* kName = "HostVideo";
    static VideoOverlay& Show(Engine& engine, double seconds, VideoTip tip = {});

    /// Runs when the reward is collected, just before the overlay closes.
    std::function<void()> onRewarded;
    bool finishShown() const;
    /// The reward was collected.
    bool rewarded() const { return rewarded_; }
    double remaining() const { return remaining_; }
    /// How much of the tip has played, 0..1, as the progress bar shows it.
    float played() const;

protected:
    void Update() override;

private:
    void Refresh();
    double length_ = 0;
    double remaining_ = 0;
    bool rewarded_ = false;
    bool english_ = false;
    Weak<GameObject> finish_;
    Weak<GameObject> progress_;
    Weak<Image> progressFill_;
    Weak<Text> status_;
};

/// The parental gate: a grown-up taps three digits in the order given in words of the game's language,
/// and sees the words tapped so far. A wrong digit says so and closes the gate `kWrongSeconds` later
/// (the keys are dead meanwhile); the close button closes it at once. Neither passes.
class GateOverlay final : public HostOverlay {
public:
    static constexpr const char* kName = "ParentalGate";
    static constexpr double kWrongSeconds = 1.5;
    static GateOverlay& Show(Engine& engine, ParentalGate gate, bool english = false);
    GateOverlay(ParentalGate gate, bool english) : gate_(gate), english_(english) {}

    /// Runs when the gate is passed, just before the overlay closes.
    std::function<void()> onPassed;
    const ParentalGate& gate() const { return gate_; }
    /// A wrong digit was tapped: the gate says so and is about to close.
    bool failed() const { return gate_.state() == ParentalGate::Step::Failed; }

protected:
    void Update() override;

private:
    void OnDigit(int digit);
    void Refresh();
    ParentalGate gate_;
    bool english_ = false;
    double sinceWrong_ = 0;
    Weak<Text> progress_;
};

}  // namespace engine
