/*
 * Tests a score display that counts from one number to another in steps while its digits slide.
 * Build makes a small scene with one label per slot and a second list of spares, through which an
 * old digit leaves as the new one enters. Tests start a count with Change, step frames, and read
 * the result from the label texts, the label heights and a counter raised by OnComplete. Slot 0 is
 * the ones digit, so the labels are read backwards.
 */
#include "game/minigames/shotgame/JumpingNumberTextComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

namespace {

// Label height and also the length of a slide: a resting spare waits at minus this value, just
// below its slot.
constexpr float kDigitHeight = 80;

/// A fail panel's score: `slots` digit labels with their spares, 60 units apart, stepped in 1/60 s frames.
class JumpingNumberTest : public ::testing::Test {
protected:
    // With `spares` left at 0 there are as many spares as slots. The builder captures both counts
    // by reference, so the scene has to be loaded before Build returns.
    void Build(std::size_t slots, std::size_t spares = 0) {
        if (spares == 0) {
            spares = slots;
        }
        engine.RegisterScene("Score", [&](engine::Scene& scene) {
            engine::GameObject& canvas = AddCanvas(scene, "Canvas");
            display = &canvas.AddComponent<JumpingNumberTextComponent>();
            for (std::size_t i = 0; i < std::max(slots, spares); ++i) {
                // Slots run from right to left: slot 0 at x = 0, slot 1 at -60, slot 2 at -120.
                const engine::Vec2 at{-60.0f * static_cast<float>(i), 0};
                if (i < slots) {
                    display->_numbers.push_back(&AddLabel(canvas, "Digit", "0", 60, at, {50, kDigitHeight}));
                }
                if (i < spares) {
                    display->_unactiveNumbers.push_back(
                        &AddLabel(canvas, "Spare", "0", 60, at, {50, kDigitHeight}));
                }
            }
            display->OnComplete = [this] { ++completions; };
        });
        engine.LoadSceneNow("Score");
        engine.Step(1.0 / 60);
    }

    /// The number the visible labels spell, highest slot first.
    std::string Shown() const {
        // Each text goes in front of the previous ones, so slots holding 4, 0, 0 spell "004";
        // leading zeros are kept.
        std::string s;
        for (const auto& label : display->_numbers) {
            s.insert(s.begin(), label.Get()->text.begin(), label.Get()->text.end());
        }
        return s;
    }
    /// Plays frames until the shown number changes (at most one step), and returns it.
    std::string NextStep() {
        const std::string before = Shown();
        for (int i = 0; i < 10 && Shown() == before; ++i) {
            engine.Step(1.0 / 60);
        }
        return Shown();
    }
    float Y(const engine::Weak<engine::Text>& label) const {
        return label.Get()->rectTransform().anchoredPosition().y;
    }

    // Declared before `sys`, which is built on it and must be destroyed first.
    engine::Engine engine{engine::EngineConfig{}};
    engine::Subsystems sys{engine};
    JumpingNumberTextComponent* display = nullptr;
    int completions = 0;
};

TEST_F(JumpingNumberTest, CountsUpInEvenStepsAndCompletesOnce) {
    struct Case {
        int from, to;
        std::vector<int> steps;  // what the display shows after each step
    };
    std::vector<int> up45;
    for (int v = 2; v <= 44; v += 2) {
        up45.push_back(v);
    }
    // 45 is odd, so after the 22 even values the last step is cut to 1 instead of overshooting to
    // 46.
    up45.push_back(45);
    // The speeds fit the difference divided by 30 and rounded up: 45 / 30 = 1.5 gives 2, 10 / 30
    // gives 1. A result of 0 would never move, hence the -1 when counting down.
    const Case cases[] = {
        {0, 45, up45},  // speed 2: 23 steps
        {0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {50, 40, {49, 48, 47, 46, 45, 44, 43, 42, 41, 40}},  // ⌈-1/3⌉ = 0, so -1
    };
    Build(3);
    for (const Case& c : cases) {
        completions = 0;
        display->Change(c.from, c.to);  // the first step is at once
        // Seeded with the current number because Change has already taken the first step; the loop
        // would otherwise miss it.
        std::vector<int> seen{display->curNumber()};
        while (display->isJumping() && seen.size() < 100) {
            engine.Step(1.0 / 60);
            // A step can last several frames, so a value is recorded just when it differs from the
            // last one.
            if (display->curNumber() != seen.back()) {
                seen.push_back(display->curNumber());
            }
        }
        EXPECT_EQ(seen, c.steps) << c.from << " to " << c.to;
        EXPECT_EQ(std::stoi(Shown()), c.to);
        // Gives a repeated completion ten frames in which to show up.
        engine.StepFrames(10);
        EXPECT_EQ(completions, 1) << c.from << " to " << c.to;
    }
}

TEST_F(JumpingNumberTest, OnlyChangingDigitsSlideAndTheyComeFromBelowOrAbove) {
    Build(3);
    display->Change(0, 100);  // speed 4
    EXPECT_EQ(Shown(), "004");
    // Stops in the middle of the slide, so both labels of the ones slot are caught strictly
    // between their end positions.
    engine.StepFrames(2);
    // Only the ones digit moves: the old 0 leaves upwards while the 4 rises from below into the slot.
    EXPECT_GT(Y(display->_unactiveNumbers[0]), 0);
    EXPECT_LT(Y(display->_numbers[0]), 0);
    EXPECT_GT(Y(display->_numbers[0]), -kDigitHeight);
    EXPECT_FLOAT_EQ(Y(display->_numbers[1]), 0);
    EXPECT_FLOAT_EQ(Y(display->_unactiveNumbers[1]), -kDigitHeight)
        << "an unchanged slot's spare waits below";
    engine.StepFrames(100);
    EXPECT_EQ(Shown(), "100");

    display->Change(50, 40);
    engine.Step(1.0 / 60);
    EXPECT_EQ(Shown(), "049");
    EXPECT_GT(Y(display->_numbers[0]), 0) << "counting down, the new digit comes from above";
}

TEST_F(JumpingNumberTest, TheSameCountAgainDoesNothingAndALongerOneContinues) {
    Build(2);
    display->Change(0, 45);
    engine.StepFrames(12);
    const int midway = display->curNumber();
    // Past the first step, so a restart, which would show 2 again, can be told from an ignored
    // call.
    ASSERT_GT(midway, 2);
    display->Change(0, 45);
    EXPECT_EQ(display->curNumber(), midway);
    display->Change(45, 60);  // continues: no jump back to 45
    EXPECT_EQ(display->different(), 60);
    // The count goes on from where it stands, below 45, and may already have taken one step inside
    // Change.
    EXPECT_LE(display->curNumber(), midway + 2);
    EXPECT_GE(display->curNumber(), midway);
    engine.StepFrames(200);
    EXPECT_EQ(Shown(), "60");
    // The first count was redirected before it reached 45, so just the end at 60 completes.
    EXPECT_EQ(completions, 1);
    display->number(60);  // the current end: nothing
    EXPECT_FALSE(display->isJumping());
}

TEST_F(JumpingNumberTest, ANumberLongerThanTheSlotsShowsItsLowestDigits) {
    Build(2);
    display->SetNumber(12345, false);
    // Slot 0 takes the 5 and slot 1 the 4; the digits above have no slot and are dropped.
    EXPECT_EQ(Shown(), "45");
}

// Regressions: eight slots (the per-digit delay outgrows the step), unequal lists, and a duration of 0.
TEST_F(JumpingNumberTest, ManySlotsUnequalListsAndZeroDurationStillLandEveryDigit) {
    Build(8);
    display->Change(0, 99999999);
    engine.StepFrames(200);
    EXPECT_EQ(Shown(), "99999999");
    // Shown reads texts alone, so a digit with the right text stranded above or below its slot
    // would pass without this check.
    for (const auto& label : display->_numbers) {
        EXPECT_FLOAT_EQ(Y(label), 0) << "every visible digit rests in its slot";
    }
}

TEST_F(JumpingNumberTest, UnequalListsUseTheShorterAndAZeroDurationTakesOneStep) {
    // Three digits but two spares: two slots take part, and substr(1) below leaves out the highest
    // one, which has no spare.
    Build(3, 2);
    display->duration(0);
    display->Change(0, 57);
    // The whole difference of 57 is a single step, and since the first step is taken inside Change
    // the end shows before any frame has run.
    EXPECT_EQ(display->curNumber(), 57);
    EXPECT_EQ(Shown().substr(1), "57");
    engine.StepFrames(5);
    EXPECT_EQ(completions, 1);
}

}  // namespace
