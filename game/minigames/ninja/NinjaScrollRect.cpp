/*
 * Steps the level list between three resting positions, from the arrow buttons or from a drag.
 * Both ways go through LeftMove and RightMove, which change Pages and posX together, slide the
 * list to posX and let SetPages update arrows and dots. Pages and CurrentPos are static and
 * outlive the component, so Start must restore the position before it reads posX from it.
 */
#include "game/minigames/ninja/NinjaScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"

namespace {

constexpr float kIndicatorTime = 0.5f;
constexpr float kIndicatorCurrent = 1.5f;
// Longer than the 0.5 s slide NinjaUI starts right after calling SetPos, so the list has come to
// rest when its position is read.
constexpr float kSettleAfter = 1;

}  // namespace

void NinjaScrollRect::Start() {
    _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    if (CurrentPos) {
        transform().SetPosition(*CurrentPos);
    }
    posX = transform().localPosition().x;
    engine::Weak<NinjaScrollRect> self(this);
    if (engine::Button* left = _leftBtn.Get()) {
        left->onClick.Add([self] {
            if (NinjaScrollRect* list = self.Get()) {
                list->LeftMove();
            }
        });
    }
    if (engine::Button* right = _rightBtn.Get()) {
        right->onClick.Add([self] {
            if (NinjaScrollRect* list = self.Get()) {
                list->RightMove();
            }
        });
    }
    SetPages();
}

void NinjaScrollRect::Update() {
    CurrentPos = transform().position();
}

// Slides the list and, given a flag, sets it on arrival. The flag is a member of this list, so it
// may be written only while the list still exists; the weak handle checks that.
void NinjaScrollRect::MoveTo(float x, bool* flag) {
    engine::Weak<NinjaScrollRect> self(this);
    auto tween = engine::Tweens::LocalMoveX(transform(), x, kStepTime);
    if (flag != nullptr) {
        tween.OnComplete([self, flag] {
            if (self.Get() != nullptr) {
                *flag = true;
            }
        });
    }
}

// Goes to the next page. From page 1 (posX 0) it reaches page 2 at -750; once more would give page
// 3 at -1500, which is cut back to page 2 and -750. _isLeft refuses another step this way until
// the slide ends, while a step back the other way stays possible.
void NinjaScrollRect::LeftMove() {
    if (!_isLeft) {
        return;
    }
    AudioManager::Instance().PlayEffect("按钮1");
    _isLeft = false;
    ++Pages;
    posX -= kPageWidth;
    if (posX < kPageX[2]) {
        Pages = 2;
        posX = kPageX[2];
    }
    MoveTo(posX, &_isLeft);
    SetPages();
}

// The mirror of LeftMove, towards page 0 at 750, with its own lock.
void NinjaScrollRect::RightMove() {
    if (!_isRight) {
        return;
    }
    AudioManager::Instance().PlayEffect("按钮1");
    _isRight = false;
    --Pages;
    posX += kPageWidth;
    if (posX > kPageX[0]) {
        Pages = 0;
        posX = kPageX[0];
    }
    MoveTo(posX, &_isRight);
    SetPages();
}

void NinjaScrollRect::SetPages() {
    engine::Log::Info("关卡列表第{}页", Pages + 1);
    engine::Button* left = _leftBtn.Get();
    engine::Button* right = _rightBtn.Get();
    const auto show = [](engine::Button* button, bool shown) {
        if (button != nullptr) {
            button->gameObject().SetActive(shown);
        }
    };
    // The end pages touch only the arrow they hide; page 1 brings both back.
    if (Pages == 2) {
        show(left, false);
    } else if (Pages == 1) {
        show(left, true);
        show(right, true);
    } else if (Pages == 0) {
        show(right, false);
    }
    // The current dot gets two tweens, so shrinking must come first for the later growth to win.
    for (size_t i = 0; i < _pagesPos.size(); ++i) {
        if (engine::GameObject* dot = _pagesPos[i].Get()) {
            engine::Tweens::Scale(dot->transform(), 1, kIndicatorTime);
        }
    }
    // The dots are set in the editor and may be fewer than the pages.
    if (Pages >= 0 && Pages < static_cast<int>(_pagesPos.size())) {
        if (engine::GameObject* dot = _pagesPos[static_cast<size_t>(Pages)].Get()) {
            engine::Tweens::Scale(dot->transform(), kIndicatorCurrent, kIndicatorTime);
        }
    }
}

engine::Vec2 NinjaScrollRect::PointerWorld(engine::Vec2 screen) const {
    return engine::ScreenToWorld(engine(), screen).xy();
}

void NinjaScrollRect::OnBeginDrag(const engine::PointerEventData& data) {
    _startPos = PointerWorld(data.position);
    // The list may be caught between two pages, so its real position becomes the base for the next
    // step.
    posX = transform().localPosition().x;
}

void NinjaScrollRect::OnDrag(const engine::PointerEventData& data) {
    const engine::Vec2 w = PointerWorld(data.position);
    const float d = w.x - _startPos.x;
    if (d > kDragStep) {
        RightMove();
        // The start moves along, so one long drag can step again after another unit: from 0, a
        // pointer at 1.2 steps once and the next step needs more than 2.2. It moves even if the
        // step was refused.
        _startPos = w;
    } else if (d < -kDragStep) {
        LeftMove();
        _startPos = w;
    }
    // Runs on each drag event, step or not, and so keeps pulling the list to posX.
    engine::Tweens::LocalMoveX(transform(), posX, kStepTime);
}

void NinjaScrollRect::SetPos(int index) {
    WaitToDoSomething::Instance().WaitForTimeToDo(kSettleAfter, *this, [this, index] {
        // Buttons up to 5 settle on page 1, from 6 on page 2. Page 0 is not needed for a level
        // opened by a win, as that is button 3 or later.
        Pages = index > 5 ? 2 : 1;
        if (CurrentPos) {
            transform().SetPosition(*CurrentPos);
        }
        posX = transform().localPosition().x;
        SetPages();
    });
}
