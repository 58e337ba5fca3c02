#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

/// Shows an integer as a row of one-digit labels and counts from one value to another like a mechanical
/// counter: each step, every digit that changes slides out of its slot while its successor slides in from
/// below (counting up) or from above (counting down). With the defaults a count takes at most 30 steps of
/// 0.05 s. Slots beyond the number's length show zeros; a number longer than the slots shows its lowest
/// digits.
class JumpingNumberTextComponent : public engine::Component {
public:
    /// The display of the current scene, set on creation.
    static inline engine::Weak<JumpingNumberTextComponent> Instance;

    /// The visible digit labels, index 0 the ones digit; and as many spares that roll in. After a slide the
    /// two labels of a slot swap lists. Only as many slots as the shorter list holds are used.
    std::vector<engine::Weak<engine::Text>> _numbers;
    std::vector<engine::Weak<engine::Text>> _unactiveNumbers;
    /// Seconds of game time a whole count should take, one step, and the extra start delay per digit.
    float _duration = 1.5f;
    float _rollingDuration = 0.05f;
    float _delay = 0.008f;

    /// Run when a count reaches its end.
    std::function<void()> OnComplete;

    /// Counts from `from` to `to`; returns at once. The same count again does nothing; a count that starts
    /// where the running one ends and goes the same way continues it.
    void Change(int from, int to);
    /// Shows `v` at once, or with one slide step.
    void SetNumber(int v, bool isTween);

    /// The end of the current count; setting it counts from the number shown (the same end does nothing).
    int number() const { return _toNumber; }
    void number(int value);
    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }
    float different() const { return _different; }
    int curNumber() const { return _curNumber; }
    bool isJumping() const { return _isJumping; }

    /// Logs the start and a random end 1..99999 and counts between them; a check for the scene's layout.
    void TestChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DoJumpNumber();
    void SlideDigit(engine::Text& text, float endValue, float delay);
    std::size_t Slots() const;

    int _speed = 1;
    engine::Vec2 _numberSize{};
    int _curNumber = 0;
    int _fromNumber = 0;
    int _toNumber = 0;
    float _different = 0;
    bool _isJumping = false;
    std::vector<engine::TweenHandle> _tweener;
    engine::RoutineId _jumpRoutine = 0;
};
