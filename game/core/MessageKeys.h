#pragma once

#include <string_view>

/// A message-bus key. The bus takes only this type, so every key a component sends or handles comes from the
/// catalogue below and a misspelt key is a compile error rather than a message nobody hears. The explicit
/// constructor is for the bus's own tests and tools, which need keys of their own.
class MsgKey {
public:
    explicit constexpr MsgKey(std::string_view text) : text_(text) {}
    constexpr std::string_view Text() const { return text_; }
    constexpr bool operator==(const MsgKey&) const = default;

private:
    std::string_view text_;
};

/// Every key the bus carries, named after its text. Payloads: Value[n] is element n of
/// `MessageEntity::Value`; "no payload" means a null entity, "empty" an entity whose Value is null.
namespace MsgKeys {

// Shell and finale.
/// Colour blocks, after the last stage; Value[0] = integer 3. Level selection reads it and changes nothing.
inline constexpr MsgKey AddLevelindex{"AddLevelindex"};
/// The last step of each path level; Key = the level key ("食物健康", "刷牙游戏", "色块游戏", "牙医游戏",
/// "美容游戏"); empty. The level finale plays.
inline constexpr MsgKey PLAY_GAMEOVER_ANIM{"PLAY_GAMEOVER_ANIM"};
/// The entrance cartoon is over (played, skipped or seen before); no payload.
inline constexpr MsgKey ShowMoreGameItem{"ShowMoreGameItem"};
/// A diagnostic press; Key "test1", Value[0] = the pressed object's name. Nobody handles it.
inline constexpr MsgKey Click{"Click"};

// Hints and tools.
/// Value[0] = step name "Step1".."Step5": the step diagram drops and plays it.
inline constexpr MsgKey OnPlayDBStepDiagram{"OnPlayDBStepDiagram"};
/// A draggable tool completed; no payload. Nobody handles it.
inline constexpr MsgKey FINISH_ONE_ITEM{"FINISH_ONE_ITEM"};
/// The brushing overlay reached full opacity; Key "Lv3TuNiuYou", empty. Nobody handles it.
inline constexpr MsgKey FINISH_STEP{"FINISH_STEP"};

// Tooth brushing.
/// Value[0] = float x of the next brushing column.
inline constexpr MsgKey OnToothBrushDrawMask{"OnToothBrushDrawMask"};
/// The toothpaste OK button was pressed; no payload.
inline constexpr MsgKey OnToothPasteManager{"OnToothPasteManager"};

// Dentist.
/// One piece of dentist work ended (drill, needle, filler, clip, replacement tooth, gear); no payload.
inline constexpr MsgKey OnAddToothFill{"OnAddToothFill"};

// Dental beauty.
/// A broken tooth was put back or lasered down; no payload.
inline constexpr MsgKey OnBrokenTeethManager{"OnBrokenTeethManager"};
/// Braces fitted: the tray leaves and the braces show; no payload.
inline constexpr MsgKey OnGearManager{"OnGearManager"};
/// Braces fitted; Value[0] = the fitted object's name "矫正器1".."矫正器3".
inline constexpr MsgKey OnOrthopaedic{"OnOrthopaedic"};

// Colour blocks.
/// A block faded out; no payload. Score + 1.
inline constexpr MsgKey OnAddFractionManager{"OnAddFractionManager"};
/// Retry: the target columns reset; no payload.
inline constexpr MsgKey OnAgainLevelTarNum{"OnAgainLevelTarNum"};
/// A block faded out; Value[0] = float y of that block: the target at that y breaks.
inline constexpr MsgKey OnDBPlayTar{"OnDBPlayTar"};
/// Value[0] = boolean: the stage was won (victory contact) or lost (fall-out contact).
inline constexpr MsgKey OnLevelManager{"OnLevelManager"};
/// Value[0] = boolean: show the player, back at its start.
inline constexpr MsgKey OnSetPlayerActive{"OnSetPlayerActive"};
/// Value[0] = integer speed factor of the target columns.
inline constexpr MsgKey OnSetSpeedTarNum{"OnSetSpeedTarNum"};

// Basketball letters.
/// The ball passed the clean-shot trigger; Value[0] = integer index of the time bonus (0, 1, 2).
inline constexpr MsgKey CleanShot{"CleanShot"};
/// Value[0] = boolean: run the countdown.
inline constexpr MsgKey Countdown{"Countdown"};
/// The countdown reached zero or the target score was reached; no payload.
inline constexpr MsgKey FinishCurLevel{"FinishCurLevel"};
/// A ball carrying a letter entered the goal; Key = the letter's name, empty.
inline constexpr MsgKey GetLetter{"GetLetter"};
/// The ball's shot is over; no payload.
inline constexpr MsgKey NextBall{"NextBall"};
/// Key "Ready", "Shot" or "Idle"; empty. The shooter figure plays the matching animation.
inline constexpr MsgKey PlayerAnim{"PlayerAnim"};
/// A ball entered the goal; no payload.
inline constexpr MsgKey Score{"Score"};
/// A level starts; Value[0] = integer level number, Value[1] = integer goal of that level.
inline constexpr MsgKey SetUIData{"SetUIData"};

// Continue by video: the mini-games this game contains. The other keys of the bursts are in
// `WatchVideoContinue`, which alone sends them.
inline constexpr MsgKey WVContinueBasketball{"WVContinueBasketball"};
inline constexpr MsgKey WVContinueShotGame{"WVContinueShotGame"};
inline constexpr MsgKey WVExitBasketball{"WVExitBasketball"};
inline constexpr MsgKey WVExitShotGame{"WVExitShotGame"};

// More games.
/// The notifier was disabled: not the time to show the popups; empty.
inline constexpr MsgKey LoadMoreOfUs_Close{"LoadMoreOfUs_Close"};
/// The notifier was enabled: the time to show the popups; empty.
inline constexpr MsgKey LoadMoreOfUs_Open{"LoadMoreOfUs_Open"};
/// A more-games item was tapped; Value[0] = the app's package name.
inline constexpr MsgKey MoreOfUsCanvas_OpenApp{"MoreOfUsCanvas_OpenApp"};
/// The popup timer's time has come on the main scene: the more-games menu toggles; empty.
inline constexpr MsgKey UIMoreMgr_Display{"UIMoreMgr_Display"};

}  // namespace MsgKeys
