/*
 * Counts a row of digit labels from one number to another in timed steps. Change works out the
 * step size and starts the DoJumpNumber routine, which advances _curNumber and hands it to
 * SetNumber, and that slides changed digits through SlideDigit. The sign of _speed sets both the
 * counting direction and the side new digits come from. Awake measures the first label, whose
 * height is the slide distance.
 */
#include "game/minigames/shotgame/JumpingNumberTextComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void JumpingNumberTextComponent::Awake() {
    Instance = this;
    if (!_numbers.empty() && !_unactiveNumbers.empty()) {
        if (engine::Text* first = _numbers[0].Get()) {
            _numberSize = first->rectTransform().size();
        }
    }
}

void JumpingNumberTextComponent::OnDestroy() {
    for (engine::TweenHandle& slide : _tweener) {
        slide.Kill();
    }
    _tweener.clear();
}

std::size_t JumpingNumberTextComponent::Slots() const {
    // Lists of unequal length: the slots that have both a label and a spare.
    return std::min(_numbers.size(), _unactiveNumbers.size());
}

void JumpingNumberTextComponent::Change(int from, int to) {
    if (_isJumping && from == _fromNumber && to == _toNumber) {
        return;
    }
    const int difference = to - from;
    const bool sameWay = (difference > 0 && _different > 0) || (difference < 0 && _different < 0);
    // Running from 0 to 100 and standing at 40, Change(100, 200) keeps the 40 and the start 0, so
    // _different becomes 200 and the step ceil(200 / 30) = 7. Any other new count starts over at
    // from.
    if (!(_isJumping && from == _toNumber && sameWay)) {
        _curNumber = from;
        _fromNumber = from;
    }
    _toNumber = to;
    _different = static_cast<float>(to - _fromNumber);
    // A duration or step of 0 (or less) would divide by zero: such a count takes one step.
    float steps = _rollingDuration > 0 ? _duration / _rollingDuration : 1.0f;
    if (!(steps >= 1.0f)) {
        steps = 1.0f;
    }
    _speed = static_cast<int>(std::ceil(_different / steps));
    // Counting 5 down to 0 gives ceil(-5 / 30) = 0, which would never arrive, so it moves by -1.
    // Equal ends also get -1, and the first pass ends the count.
    if (_speed == 0) {
        _speed = _different > 0 ? 1 : -1;
    }
    SetNumber(_curNumber, false);
    _isJumping = true;
    if (_jumpRoutine != 0) {
        StopRoutine(_jumpRoutine);
    }
    _jumpRoutine = StartRoutine(DoJumpNumber());
}

void JumpingNumberTextComponent::number(int value) {
    if (value == _toNumber) {
        return;
    }
    Change(_curNumber, value);
}

engine::Routine JumpingNumberTextComponent::DoJumpNumber() {
    while (true) {
        // The clamp makes the last step land exactly on _toNumber, as the equality test below
        // needs: in steps of 34, 986 is followed by 1000, not 1020.
        _curNumber =
            _speed > 0 ? std::min(_curNumber + _speed, _toNumber) : std::max(_curNumber + _speed, _toNumber);
        SetNumber(_curNumber, true);
        if (_curNumber == _toNumber) {
            // Cleared before the callback, so OnComplete can call Change without stopping the
            // routine it runs in.
            _isJumping = false;
            _jumpRoutine = 0;
            if (OnComplete) {
                OnComplete();
            }
            co_return;
        }
        co_await engine::WaitForSeconds(_rollingDuration);
    }
}

void JumpingNumberTextComponent::SetNumber(int v, bool isTween) {
    std::string digits = std::to_string(v);
    // Reversed, 120 reads "021", so index 0 is the ones digit, as in _numbers.
    std::reverse(digits.begin(), digits.end());
    auto slotText = [&digits](std::size_t i) { return i < digits.size() ? std::string(1, digits[i]) : "0"; };
    const std::size_t slots = Slots();
    if (!isTween) {
        for (std::size_t i = 0; i < _numbers.size(); ++i) {
            if (engine::Text* label = _numbers[i].Get()) {
                label->text = slotText(i);
            }
        }
        return;
    }
    // Slides of the previous step are finished first; one still running would keep moving a label
    // that is placed anew below.
    for (engine::TweenHandle& slide : _tweener) {
        slide.Complete();
    }
    _tweener.clear();
    const float h = _numberSize.y;
    for (std::size_t i = 0; i < slots; ++i) {
        engine::Text* shown = _numbers[i].Get();
        engine::Text* spare = _unactiveNumbers[i].Get();
        if (shown == nullptr || spare == nullptr) {
            continue;
        }
        spare->text = slotText(i);
        engine::RectTransform& spareRect = spare->rectTransform();
        const float x = spareRect.anchoredPosition().x;
        spareRect.SetAnchoredPosition({x, _speed > 0 ? -h : h});
        shown->rectTransform().SetAnchoredPosition({x, 0});
        if (shown->text != spare->text) {
            const float delay = _delay * static_cast<float>(i);
            SlideDigit(*shown, _speed > 0 ? h : -h, delay);
            SlideDigit(*spare, 0, delay);
            // The incoming label now counts as the visible one, and the next step compares against
            // its text.
            std::swap(_numbers[i], _unactiveNumbers[i]);
        }
    }
}

void JumpingNumberTextComponent::SlideDigit(engine::Text& text, float endValue, float delay) {
    // From the seventh slot on the per-digit delay would exceed the step: start no later than the step
    // ends, so no slide gets a negative duration.
    const float start = std::clamp(delay, 0.0f, std::max(0.0f, _rollingDuration));
    // Slot 2 waits 0.016 s and slides for 0.034 s, so all digits finish together as the step ends.
    const float length = std::max(0.0f, _rollingDuration - start);
    engine::RectTransform& rect = text.rectTransform();
    const float x = rect.anchoredPosition().x;
    _tweener.push_back(
        engine::Tweens::To<engine::Vec2>(
            engine::Weak<engine::Object>(&text.gameObject()), [&rect] { return rect.anchoredPosition(); },
            [&rect](engine::Vec2 p) { rect.SetAnchoredPosition(p); }, engine::Vec2{x, endValue}, length)
            .SetDelay(start));
}

void JumpingNumberTextComponent::TestChange() {
    const int to = engine().random().Range(1, 100000);
    engine::Log::Info("{} {}", 1, to);
    Change(1, to);
}
