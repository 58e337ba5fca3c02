/*
 * Checks where a looping move stands and when it completes, by advancing an engine in steps of
 * 1/60 s and reading the object's x. The tests build a tween on the shared transform, step a known
 * number of frames, then compare. Frame counts are chosen against the loop length, so a 0.5 s loop
 * ends on every 30th frame. Values inside a loop are compared with a tolerance, while final end
 * values must match exactly.
 */
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
namespace Tweens = engine::Tweens;
using tweentest::TweenFixture;

class TweenLoops : public TweenFixture {};

struct LoopCase {
    LoopType type;
    int loops;
    int frame;  // after this many frames of 1/60 s; a loop lasts 30
    float x;    // linear 0 -> 10
};

TEST_F(TweenLoops, RestartAndYoyoPositionsAtAndBetweenLoopBoundaries) {
    // Frame 40 is 10 frames into the second loop: Restart gives 10 * 10/30 = 3.33, while Yoyo is
    // coming back and gives 10 - 3.33 = 6.67. On an inner boundary Restart already shows the next
    // loop's start, but the last boundary keeps the end value.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 15, 5},
        {LoopType::Restart, 3, 30, 0},
        {LoopType::Restart, 3, 40, 10.0f / 3},
        {LoopType::Restart, 3, 60, 0},
        {LoopType::Restart, 3, 90, 10},
        {LoopType::Yoyo, 3, 15, 5},
        {LoopType::Yoyo, 3, 30, 10},
        {LoopType::Yoyo, 3, 40, 20.0f / 3},
        {LoopType::Yoyo, 3, 60, 0},
        {LoopType::Yoyo, 3, 90, 10},
        {LoopType::Yoyo, 2, 60, 0},
        {LoopType::Restart, 2, 60, 10},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo" : "restart") << " x" << c.loops
                                        << " frame " << c.frame);
        // Most cases stop before their last loop, so the old tween would go on moving the same
        // transform in the next case.
        tweens.KillAll();
        tr.SetLocalPosition({0, 0, 0});
        Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Frames(c.frame);
        EXPECT_NEAR(X(), c.x, 1e-4f);
    }
}

TEST_F(TweenLoops, CompletesOnceAfterTheLastLoop) {
    int completions = 0;
    TweenHandle h = Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Frames(89);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(X(), 10.0f);
    Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLoops, ForeverNeverCompletesUntilToldTo) {
    int completions = 0;
    TweenHandle h = Tweens::LocalMove(tr, {10, 0, 0}, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { ++completions; });
    // 3600 frames are 120 whole loops, an even number, so the next loop runs forward. Of the 45
    // frames that follow, 30 finish it and 15 bring x halfway back, to 5.
    Frames(60 * 60);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(45);  // in a backward loop
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    h.Complete();  // the end value of a forward loop
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenLoops, AFrameLongerThanALoopSkipsWholeLoops) {
    Tweens::LocalMove(tr, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(5);
    engine.Step(0.25);  // two and a half loops in one frame
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_EQ(tweens.activeCount(), 1u);
    engine.Step(0.25);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLoops, RelativeLoopsKeepTheirFirstStart) {
    tr.SetLocalPosition({2, 0, 0});
    // The move covers 3 units from x = 2. The second loop must rewind to 2 and end at 5; taking a
    // new start at the boundary would end it at 8.
    Tweens::LocalMove(tr, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).SetRelative().SetLoops(2);
    Frames(30);
    EXPECT_NEAR(X(), 2.0f, 1e-5f);
    Frames(30);
    EXPECT_EQ(X(), 5.0f);
}

}  // namespace
