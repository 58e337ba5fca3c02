#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/host/Host.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/MessageKeys.h"

/// The continue dialog of the mini-games: a lost game may offer one more try for a rewarded video. The game
/// opens it with `SetContinueUI`; the dialog asks the host for a video and, on the host's verdict, shows a
/// short countdown and sends the continue burst, or sends the exit burst. It knows no mini-game: each burst
/// carries one key per mini-game family it serves, and only the scene that listens to a key reacts.
///
/// The host answers by sending a method name to the object named `HostBridge::kCallbackObject`, which
/// carries this component. Each opening takes one verdict: a callback after it (a failure after a reward, a
/// second reward) is ignored until the dialog is opened again, so a game never gets both bursts.
class WatchVideoContinue : public engine::Component {
public:
    /// The dialog of the current scene; set on creation.
    static inline engine::Weak<WatchVideoContinue> Instance;
    /// Cleared by `CloseWatchVideo`; nothing else reads or sets it.
    static inline bool IsWatchVideo = false;

    // Editor-set.
    engine::Weak<engine::GameObject> _continueUI;  // the dialog's root
    engine::Weak<engine::Button> _continuebtn;     // yes: watch the video
    engine::Weak<engine::Button> _exitBtn;         // no: give up
    engine::Weak<engine::Image> _textIsChinese;    // the title; its parent is the board that slides in
    engine::Weak<engine::GameObject> _showloadfailUI;
    engine::Weak<engine::Button> _showloadfailbtn;
    engine::Weak<engine::Image> _reciprocalUI;    // shows the countdown numbers
    std::vector<engine::Sprite> _reciprocalPres;  // the countdown numbers; element 0 shows last
    bool _watchVideoContinue = false;             // prepare rewarded videos before the first frame
    engine::Weak<engine::Image> _jingGao;         // the warning mark that blinks
    engine::Weak<engine::GameObject> _TV;         // the television that wobbles

    std::shared_ptr<engine::HostObject> ajc;

    /// Opens the dialog; `b` is not read. Returns at once: the dialog animates in by itself, on unscaled
    /// time so that it also opens over a paused game. The time scale is left as it is.
    void SetContinueUI(int dgindex, bool b);
    /// The yes button: asks the host for a video. The dialog stays open until the host answers, and yes can
    /// be tapped again meanwhile.
    void WatchVideoBasketBall();

    // Host callbacks.
    void AfterVideoBasketBall();
    void FailVideoBasketBall();
    void ShowLoadFail();
    void CloseWatchVideo();

    /// The keys of the two bursts, in their order. Places 3 and 9 (continue), 3 and 8 (exit) belong to this
    /// game's basket-shooting and basketball-letters games; the others name mini-games it does not contain.
    static const std::vector<MsgKey>& ContinueBurst();
    static const std::vector<MsgKey>& ExitBurst();

    int dgindex() const { return _dgindex; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnNo();
    void OnLoadFailClosed();
    void MiniGameContinue();
    void MiniGameExit();
    void StartButtonAnimations();
    /// True once for each opening: the first verdict of the host or the player.
    bool TakeVerdict();
    engine::Routine Reciprocal();

    int _dgindex = 0;
    bool _continueBtnAnim = false;
    bool _awaitingVerdict = false;
    float _boardOutY = 0;  // the board's local y as laid out: where each slide-in starts
};
