#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class VoiceManager;

/// Where the caption plate sits on a scene, in reference units of a 1920 x 1080 canvas (1080 x 1920 in
/// portrait; the plate never gets wider than the canvas less two margins).
struct CaptionPlacement {
    enum class Edge { Bottom, Top };
    /// The screen edge the plate hangs from, and the gap between them.
    Edge edge = Edge::Bottom;
    float margin = 10;
    /// The widest the plate may get; longer captions wrap to two lines, then shrink.
    float maxWidth = 1500;
};

/// A caption under every voice line, so that the game can be followed with the sound off and in English
/// (where the entrance mutes the voice player). It watches the serving voice player, also one that comes
/// later or replaces the first, and shows the caption of each line that starts, in the language current
/// at that moment, for the clip's length (unscaled time: the sound plays on while the game is paused). A
/// new line replaces it; a stop of the voice player (StopVoice, StopDelayCallVoices, the end of a list)
/// hides it. A line with no caption shows nothing. It only watches: the voice player and the game behave
/// exactly as without it.
///
/// Captions come from "Captions/zh" and "Captions/en" (key = the clip's name, the format of the language
/// tables). They draw on a screen-space canvas of their own above every game canvas and below the host's
/// overlays: a rounded pale plate with ink text, about 44 px at 1920 x 1080, at most two lines. Nothing
/// of it is a raycast target, so it never takes a tap.
///
/// Placement: a bottom strip (the plate's lower edge 10 units above the screen's, at most 1500 wide), unless
/// `scenePlacements` names the active scene. On level selection the strip y 950-1070 is free of taps: a
/// one-line plate (88 high) stays in it, a two-line one (152) reaches up to the lower edge of the level
/// name plates, which are pictures, not tap targets.
/// The entrance "游戏入口" keeps its bottom centre for the mini-game plate (x 480-1440, y 710-1070), so
/// there the plate hangs from the top, between the about-us buttons and the language panel (x 440-1480).
///
/// One copy serves for the whole run (a copy placed in every scene keeps the first and removes itself).
class VoiceCaptions : public Singleton<VoiceCaptions> {
public:
    static constexpr const char* kName = "VoiceCaptions";
    /// The stored switch: int 1 on, 0 off; absent means on.
    static constexpr const char* kStoreKey = "Captions";
    static constexpr const char* kChineseTable = "Captions/zh";
    static constexpr const char* kEnglishTable = "Captions/en";
    /// Above every game canvas, below the host's overlays (30000 and up).
    static constexpr int kSortOrder = 20000;
    /// Font size of a caption in reference units, and the smallest a long one shrinks to.
    static constexpr float kFontSize = 44;
    static constexpr float kMinFontSize = 32;

    /// Whether captions show (the stored switch; on without a running engine).
    static bool IsOn();
    /// Stores the switch; the serving copy shows or hides the current line at once.
    static void SetOn(bool on);

    /// Editor-set: the placement of scenes not named in `scenePlacements`, and the exceptions by scene name.
    CaptionPlacement placement;
    std::map<std::string, CaptionPlacement, std::less<>> scenePlacements = {
        {"游戏入口", {CaptionPlacement::Edge::Top, 16, 1040}},
    };

    /// The caption of `voiceName` in the current language; empty when it has none.
    std::string CaptionFor(std::string_view voiceName) const;
    /// A caption is on screen.
    bool shown() const;
    /// The text on screen (empty while hidden).
    std::string shownText() const;
    /// The voice player watched, or null.
    VoiceManager* watched() const { return watched_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Starts watching the serving voice player if it is not the one watched.
    void Follow();
    void Unfollow();
    void OnLineStarted(const std::string& voiceName);
    void Hide();
    void Refresh();
    void Layout();
    void BuildCanvas();
    const CaptionPlacement& PlacementHere() const;

    std::map<std::string, std::string, std::less<>> chinese_;
    std::map<std::string, std::string, std::less<>> english_;

    engine::Weak<VoiceManager> watched_;
    int lineObserver_ = 0;
    int stopObserver_ = 0;

    std::string line_;    // the caption of the line playing; empty when none
    double lineEnd_ = 0;  // unscaled time at which that line ends
    bool on_ = true;
    std::string laidOutScene_;  // the scene and text the plate was laid out for
    std::string laidOutText_;
    bool portrait_ = false;

    engine::Weak<engine::GameObject> caption_;
    engine::Weak<engine::Text> text_;
};
