/*
 * Runs the offer to continue a lost mini-game in return for a video, from opening the dialog to
 * telling the game the outcome. SetContinueUI opens it and arms one verdict; the no button and the
 * host's reward, failure and load-failure callbacks compete for that verdict through TakeVerdict,
 * and the first one wins. A reward leads through the countdown to the continue burst, a refusal or
 * failure straight to the exit burst, and a load failure to a notice whose closing sends the exit
 * burst. The yes button only asks for the video and leaves the verdict open.
 */
#include "game/services/WatchVideoContinue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/services/HostBridge.h"

namespace {

// The continue and exit keys of the mini-games the dialog serves that this game does not contain. Nobody
// listens to them here; they keep their places in the bursts.
constexpr MsgKey kContinueRacing{"WVContinueRacing"};
constexpr MsgKey kContinueFishing{"WVContinueFishing"};
constexpr MsgKey kContinueJigsaw{"WVContinueJigsaw"};
constexpr MsgKey kContinueRunner{"WVContinueRunner"};
constexpr MsgKey kContinueBubble{"WVContinueBubble"};
constexpr MsgKey kContinuePiano{"WVContinuePiano"};
constexpr MsgKey kContinueMaze{"WVContinueMaze"};
constexpr MsgKey kExitRacing{"WVExitRacing"};
constexpr MsgKey kExitFishing{"WVExitFishing"};
constexpr MsgKey kExitJigsaw{"WVExitJigsaw"};
constexpr MsgKey kExitRunner{"WVExitRunner"};
constexpr MsgKey kExitBubble{"WVExitBubble"};
constexpr MsgKey kExitMaze{"WVExitMaze"};

// Shows the localised picture called `name`. When there is none the image gets an empty sprite, so
// no picture from an earlier opening stays behind, and its size is left alone.
void ShowNative(engine::Image* image, std::string_view name) {
    if (image == nullptr) {
        return;
    }
    std::optional<engine::Sprite> sprite = LanguageLocalization::GetImg(name);
    image->sprite = sprite.value_or(engine::Sprite{});
    if (sprite) {
        image->SetNativeSize();
    }
}

void SetActive(const engine::Weak<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

// The order is part of the contract: MiniGameContinue attaches the dialog's index by position, so
// inserting or moving a key changes which one receives it.
const std::vector<MsgKey>& WatchVideoContinue::ContinueBurst() {
    static const std::vector<MsgKey> keys = {
        kContinueRacing, kContinueFishing, MsgKeys::WVContinueShotGame,
        kContinueJigsaw, kContinueRunner,  kContinueBubble,
        kContinuePiano,  kContinueMaze,    MsgKeys::WVContinueBasketball,
    };
    return keys;
}

// There is no piano key here, unlike in the continue burst, so the two lists differ in length and
// their positions do not match up.
const std::vector<MsgKey>& WatchVideoContinue::ExitBurst() {
    static const std::vector<MsgKey> keys = {
        kExitRacing, kExitFishing, MsgKeys::WVExitShotGame,   kExitJigsaw, kExitRunner,
        kExitBubble, kExitMaze,    MsgKeys::WVExitBasketball,
    };
    return keys;
}

void WatchVideoContinue::Awake() {
    Instance = this;
    // The host picks a callback by name, so each handler is registered under the HostBridge
    // constant for it.
    RegisterMethod(HostBridge::AfterVideoBasketBall, [this] { AfterVideoBasketBall(); });
    RegisterMethod(HostBridge::FailVideoBasketBall, [this] { FailVideoBasketBall(); });
    RegisterMethod(HostBridge::ShowLoadFail, [this] { ShowLoadFail(); });
    RegisterMethod(HostBridge::CloseWatchVideo, [this] { CloseWatchVideo(); });
}

void WatchVideoContinue::Start() {
    // Remembers the resting height before any slide-in has moved the board. SetContinueUI puts the
    // board back to this height, which is still 0 if it runs before Start.
    if (engine::Image* title = _textIsChinese.Get()) {
        if (engine::GameObject* board = title->gameObject().parent()) {
            _boardOutY = board->transform().localPosition().y;
        }
    }
    if (_watchVideoContinue) {
        ajc = HostBridge::GetActivity();
        HostBridge::Call(ajc, HostBridge::InitVideoAds);
    }
    if (engine::Button* yes = _continuebtn.Get()) {
        yes->onClick.Add([this] { WatchVideoBasketBall(); });
    }
    if (engine::Button* no = _exitBtn.Get()) {
        no->onClick.Add([this] { OnNo(); });
    }
    if (engine::Button* ok = _showloadfailbtn.Get()) {
        ok->onClick.Add([this] { OnLoadFailClosed(); });
    }
}

// Opens the dialog in three steps: set the pictures, reset the parts to their starting look, then
// start the tweens. Without a title or its parent board it returns early, with the dialog already
// showing and able to take a verdict but not animated.
void WatchVideoContinue::SetContinueUI(int dgindex, bool) {
    _dgindex = dgindex;
    _awaitingVerdict = true;
    engine::Image* title = _textIsChinese.Get();
    ShowNative(title, "奖励界面UI");
    // The handle is tested before Get() is dereferenced, so an unassigned or destroyed button
    // gives a null image, which ShowNative and the loop below skip.
    engine::Image* yes =
        _continuebtn ? _continuebtn.Get()->gameObject().GetComponent<engine::Image>() : nullptr;
    engine::Image* no = _exitBtn ? _exitBtn.Get()->gameObject().GetComponent<engine::Image>() : nullptr;
    ShowNative(yes, "是");
    ShowNative(no, "否");
    SetActive(_continueUI, true);
    if (title == nullptr) {
        return;
    }
    // Each opening plays the slide-in and the fades from the layout the dialog started with.
    title->SetColor(title->color().WithAlpha(0));
    engine::Tweens::Fade(*title, 1, 0.5f).SetUpdate();
    engine::GameObject* board = title->gameObject().parent();
    if (board == nullptr) {
        return;
    }
    const engine::Vec3 at = board->transform().localPosition();
    // Only y is reset, because the previous opening left the board at y 0; x and z keep their
    // current values.
    board->transform().SetLocalPosition({at.x, _boardOutY, at.z});
    if (engine::Image* boardImage = board->GetComponent<engine::Image>()) {
        boardImage->SetColor(boardImage->color().WithAlpha(0));
        engine::Tweens::Fade(*boardImage, 1, 0.5f).SetUpdate();
    }
    // The buttons stay transparent during the slide and fade in only once the board has arrived.
    for (engine::Image* button : {yes, no}) {
        if (button != nullptr) {
            button->SetColor(button->color().WithAlpha(0));
        }
    }
    // The completion callback runs half a second later, when the images may be gone, so it holds
    // weak handles and checks them again.
    engine::Weak<engine::Image> yesImage(yes);
    engine::Weak<engine::Image> noImage(no);
    // Slides the board from _boardOutY to local y 0 on unscaled time. The button fades and the
    // endless button animations start from its completion.
    engine::Tweens::LocalMoveY(board->transform(), 0, 0.5f)
        .SetEase(engine::Ease::InOutBack)
        .SetUpdate()
        .OnComplete([this, yesImage, noImage] {
            if (engine::Image* y = yesImage.Get()) {
                engine::Tweens::Fade(*y, 1, 0.5f).SetUpdate();
            }
            if (engine::Image* n = noImage.Get()) {
                engine::Tweens::Fade(*n, 1, 0.5f).SetUpdate();
            }
            StartButtonAnimations();
        });
}

// Starts the endless attention effects once in the component's life. The tweens loop forever, so a
// second start on reopening would stack another set on the same objects.
void WatchVideoContinue::StartButtonAnimations() {
    if (_continueBtnAnim) {
        return;
    }
    _continueBtnAnim = true;
    if (engine::Button* yes = _continuebtn.Get()) {
        yes->gameObject().SetActive(true);
        // Yoyo makes the button swell to 1.2 and shrink back, half a second each way.
        engine::Tweens::Scale(yes->transform(), 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate();
    }
    if (engine::GameObject* tv = _TV.Get()) {
        tv->SetActive(true);
        engine::Tweens::PunchRotation(tv->transform(), {0, 0, 20}, 0.5f, 10, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate();
    }
    if (engine::Image* warning = _jingGao.Get()) {
        // Restart jumps back to the starting alpha after each fade-out, which gives a blink
        // instead of a pulse.
        engine::Tweens::Fade(*warning, 0, 0.5f).SetLoops(-1, engine::LoopType::Restart).SetUpdate();
    }
}

// Uses up the opening's single verdict. If a reward arrives and a failure follows, the reward gets
// true and the failure gets false, so the failure's handler returns before it touches the time
// scale or the panels.
bool WatchVideoContinue::TakeVerdict() {
    if (!_awaitingVerdict) {
        engine::Log::Info("continue dialog: a late answer is ignored");
        return false;
    }
    _awaitingVerdict = false;
    return true;
}

void WatchVideoContinue::WatchVideoBasketBall() {
    // Reads the flag without clearing it: the host's answer still has to take the verdict. After a
    // verdict, further taps do nothing.
    if (!_awaitingVerdict) {
        return;
    }
    ajc = HostBridge::GetActivity();
    HostBridge::Call(ajc, HostBridge::ShowVideoAD);
    engine::Log::Info("看广告继续");
}

// The no button counts as a verdict too, so a video result that comes in after it is ignored.
void WatchVideoContinue::OnNo() {
    if (!TakeVerdict()) {
        return;
    }
    engine::Log::Info("看广告 按否");
    engine().SetTimeScale(1);
    SetActive(_continueUI, false);
    MiniGameExit();
}

void WatchVideoContinue::AfterVideoBasketBall() {
    if (!TakeVerdict()) {
        return;
    }
    // Time must run again before the countdown, whose tweens, unlike the dialog's, are not set to
    // unscaled time.
    engine().SetTimeScale(1);
    SetActive(_continueUI, false);
    if (engine::Image* countdown = _reciprocalUI.Get()) {
        countdown->gameObject().SetActive(true);
    }
    // The continue burst is sent at the end of this routine, not here, so the game resumes only
    // after the last number.
    StartRoutine(Reciprocal());
}

void WatchVideoContinue::FailVideoBasketBall() {
    if (!TakeVerdict()) {
        return;
    }
    engine().SetTimeScale(1);
    SetActive(_continueUI, false);
    MiniGameExit();
}

// Takes the verdict but sends no burst yet. The time scale stays as it is until the player closes
// the notice, and OnLoadFailClosed then finishes the exit.
void WatchVideoContinue::ShowLoadFail() {
    if (!TakeVerdict()) {
        return;
    }
    SetActive(_showloadfailUI, true);
    SetActive(_continueUI, false);
}

void WatchVideoContinue::CloseWatchVideo() {
    IsWatchVideo = false;
}

void WatchVideoContinue::OnLoadFailClosed() {
    engine::GameObject* panel = _showloadfailUI.Get();
    // The verdict is already used up at this point, so the panel's own active state is the guard:
    // a second tap finds it hidden and cannot send the exit burst again.
    if (panel == nullptr || !panel->activeSelf()) {
        return;
    }
    engine().SetTimeScale(1);
    panel->SetActive(false);
    MiniGameExit();
}

// Counts down through the sprites from the last element to element 0, one a second. With three
// sprites it shows elements 2, 1 and 0 at about 0, 1 and 2 seconds and continues the game at 3. An
// empty list continues at once, and a missing image skips the drawing but keeps the waits.
engine::Routine WatchVideoContinue::Reciprocal() {
    for (int i = static_cast<int>(_reciprocalPres.size());; --i) {
        if (i <= 0) {
            MiniGameContinue();
            co_return;
        }
        if (engine::Image* countdown = _reciprocalUI.Get()) {
            // The previous number has faded to 0 by now, so the image is made visible again. The
            // 0.3 s drop and the 0.5 s fade-out take 0.8 s together and fit into the one-second
            // step.
            engine::Tweens::Fade(*countdown, 1, 0.1f);
            countdown->transform().SetLocalScale({2, 2, 2});
            countdown->sprite = _reciprocalPres[static_cast<std::size_t>(i - 1)];
            countdown->SetNativeSize();
            engine::Weak<engine::Image> shown(countdown);
            engine::Tweens::Scale(countdown->transform(), 1, 0.3f)
                .SetEase(engine::Ease::OutBounce)
                .OnComplete([shown] {
                    if (engine::Image* c = shown.Get()) {
                        engine::Tweens::Fade(*c, 0, 0.5f);
                    }
                });
        }
        co_await engine::WaitForSeconds(1);
    }
}

void WatchVideoContinue::MiniGameContinue() {
    // A local object passed by pointer, so a listener must copy the index rather than keep the
    // pointer.
    const MessageEntity withIndex(std::string(), {_dgindex});
    for (std::size_t place = 0; place < ContinueBurst().size(); ++place) {
        // The second place carries the index the game opened the dialog with; the others no payload.
        MessageCenter::DispatchMessage(ContinueBurst()[place], place == 1 ? &withIndex : nullptr);
    }
}

// Sends each exit key without a payload, so a listener learns only that the game is over, not the
// index.
void WatchVideoContinue::MiniGameExit() {
    for (const MsgKey& key : ExitBurst()) {
        MessageCenter::DispatchMessage(key, nullptr);
    }
}
