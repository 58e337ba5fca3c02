/*
 * Slides the pause panel in, freezes the game, and undoes both on leaving. Pause builds a chain of
 * tweens whose last step sets the time scale to 0, and keeps their handles in _pausing. Continue
 * and Return first kill that chain and set the scale back to 1, then slide the parts out; Return
 * ends by loading another scene. While the scale is 0, Update poses the figure by hand from
 * unscaled time.
 */
#include "game/minigames/ninja/NinjaPause.h"

#include <cmath>

#include "engine/anim/FigureData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/SceneMgr.h"

namespace {

constexpr float kSlide = 0.2f;
constexpr float kButtonsSlide = 0.5f;
constexpr float kFade = 0.2f;

// Accepts null, so callers can pass an unassigned or destroyed handle's Get() directly.
void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr) {
        c->gameObject().SetActive(shown);
    }
}

}  // namespace

void NinjaPause::Start() {
    engine::Weak<NinjaPause> self(this);
    // Each click handler looks the component up through a weak handle, so a click after its
    // destruction does nothing. Unassigned buttons are skipped.
    const auto bind = [self](const engine::Weak<engine::Button>& button, void (NinjaPause::*action)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.Add([self, action] {
                if (NinjaPause* pause = self.Get()) {
                    (pause->*action)();
                }
            });
        }
    };
    bind(_pausebtn, &NinjaPause::Pause);
    bind(_continuebtn, &NinjaPause::Continue);
    bind(_returnbtn, &NinjaPause::Return);
}

// Without this, a Continue or Return pressed during the slide-in could be followed by the old
// chain's freeze, leaving the game stopped with no panel shown.
void NinjaPause::EndPendingPause() {
    for (engine::TweenHandle& tween : _pausing) {
        tween.Kill();
    }
    _pausing.clear();
}

void NinjaPause::Pause() {
    AudioManager::Instance().PlayEffect("按钮1");
    SetShown(_pauseDB.Get(), true);
    // A second press on pause drops the chain under way, so two of them never run side by side.
    EndPendingPause();
    engine::Weak<NinjaPause> self(this);
    // The panel takes 0.2 s and the buttons another 0.5 s, so the freeze comes about 0.7 s after
    // the press.
    _pausing.push_back(engine::Tweens::LocalMoveY(transform(), kShownY, kSlide).OnComplete([self] {
        NinjaPause* pause = self.Get();
        engine::Button* proceed = pause != nullptr ? pause->_continuebtn.Get() : nullptr;
        // The button slide moves the continue button's parent and carries the freeze, so without
        // that parent the rest of the chain is left out.
        if (proceed == nullptr || proceed->gameObject().parent() == nullptr) {
            return;
        }
        // The buttons arrive last; the game freezes once they are there.
        pause->_pausing.push_back(engine::Tweens::LocalMoveY(proceed->gameObject().parent()->transform(),
                                                             kButtonsShownY, kButtonsSlide)
                                      .OnComplete([self] {
                                          NinjaPause* p = self.Get();
                                          if (p != nullptr && p->_timescale) {
                                              p->engine().SetTimeScale(0);
                                          }
                                      }));
        if (engine::Image* backdrop = pause->_images[0].Get()) {
            // Continue and Return deactivate the backdrop, so it has to be switched on before it
            // can fade in.
            backdrop->gameObject().SetActive(true);
            pause->_pausing.push_back(engine::Tweens::Fade(*backdrop, kBackdropAlpha, kFade));
        }
        if (engine::Image* board = pause->_images[1].Get()) {
            pause->_pausing.push_back(engine::Tweens::LocalMoveX(board->transform(), 0, kSlide));
        }
    }));
}

void NinjaPause::Continue() {
    AudioManager::Instance().PlayEffect("按钮1");
    EndPendingPause();
    // The scale is restored before the slides out begin, so they run in normal time.
    engine().SetTimeScale(1);
    // Hidden at once rather than after the slides, so the backdrop doesn't cover the game that is
    // already running again.
    SetShown(_images[0].Get(), false);
    if (engine::Button* proceed = _continuebtn.Get(); proceed != nullptr && proceed->gameObject().parent()) {
        engine::Tweens::LocalMoveY(proceed->gameObject().parent()->transform(), kAway, kButtonsSlide);
    }
    engine::Image* board = _images[1].Get();
    if (board == nullptr) {
        return;
    }
    engine::Weak<NinjaPause> self(this);
    engine::Tweens::LocalMoveX(board->transform(), kAway, kSlide).OnComplete([self] {
        NinjaPause* pause = self.Get();
        if (pause == nullptr) {
            return;
        }
        // The panel waits for the board to leave: the board takes 0.2 s, the panel 0.2 s more, and
        // the figure is hidden at 0.4 s.
        engine::Tweens::LocalMoveY(pause->transform(), 0, kSlide).OnComplete([self] {
            NinjaPause* p = self.Get();
            if (p == nullptr) {
                return;
            }
            if (engine::Image* backdrop = p->_images[0].Get()) {
                // Takes the alpha back to 0, so that the next Pause fades up from there.
                engine::Tweens::Fade(*backdrop, 0, kFade);
            }
            SetShown(p->_pauseDB.Get(), false);
        });
    });
}

void NinjaPause::Return() {
    AudioManager::Instance().PlayEffect("按钮1");
    EndPendingPause();
    engine().SetTimeScale(1);
    engine::Image* board = _images[1].Get();
    engine::Weak<NinjaPause> self(this);
    // Shared by both ways out: it runs when the board has slid away, or directly when there is no
    // board.
    const auto leave = [self] {
        NinjaPause* pause = self.Get();
        if (pause == nullptr) {
            return;
        }
        if (engine::Image* backdrop = pause->_images[0].Get()) {
            engine::Tweens::Fade(*backdrop, 0, kFade);
        }
        engine::Tweens::LocalMoveY(pause->transform(), 0, kSlide).OnComplete([self] {
            NinjaPause* p = self.Get();
            if (p == nullptr) {
                return;
            }
            SetShown(p->_images[0].Get(), false);
            // Waits still pending, such as NinjaManager's delayed win panel, must not go off in
            // the next scene, so they are cancelled before it loads.
            WaitToDoSomething::Instance().CancelAll();
            SceneMgr::Instance().LoadNextScene("游戏入口");
        });
    };
    if (board == nullptr) {
        leave();
        return;
    }
    engine::Tweens::LocalMoveX(board->transform(), kAway, kSlide).OnComplete(leave);
}

void NinjaPause::Update() {
    // Pause sets exactly 0, so the comparison holds. At any other scale the figure is left to play
    // by itself.
    if (engine().time().timeScale != 0) {
        return;
    }
    // Scaled delta time is 0 during the freeze, so only unscaled time can move the pose on.
    _time += engine().time().unscaledDeltaTime;
    engine::SkeletonFigure* figure = _pauseDB.Get();
    if (figure == nullptr || !figure->HasAnimation("Idle")) {
        return;
    }
    // The animation's own count: a looping one goes round, one that plays n times holds its last pose.
    const float duration = figure->Duration("Idle");
    const engine::FigureData* data = figure->figure();
    // 0 stands for looping, and it also applies when there is no figure data.
    int count = 0;
    if (data != nullptr) {
        for (const auto& animation : data->animations) {
            if (animation.name == "Idle") {
                count = animation.playCount;
            }
        }
    }
    float at = _time;
    // The check also keeps fmod from dividing by a zero duration.
    if (duration > 0) {
        // With a duration of 2 s and a count of 3, time 5 gives pose 1; from 6 on the pose stays
        // at 2, the end.
        at = count == 0 || _time < duration * static_cast<float>(count) ? std::fmod(_time, duration)
                                                                        : duration;
    }
    figure->PoseAt("Idle", at);
}
