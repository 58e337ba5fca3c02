/*
 * Checks that a sequence plays child tweens, gaps and callbacks on one timeline, and how looping,
 * killing, completing and nesting affect them. Callbacks made by the fixture write a label and the
 * current frame number into a shared journal, so a single comparison proves both order and timing.
 * Positions are sampled between those events. At 60 frames a second, a time on the timeline times
 * 60 gives the frame to expect.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::TweenFixture;

class TweenSequence : public TweenFixture {
protected:
    std::vector<std::string> journal;
    // The label is copied into the closure, but the frame number is read when the callback runs,
    // so an entry such as "a@30" tells when it fired and not when it was made.
    auto Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(engine.time().frameCount)); };
    }
};

TEST_F(TweenSequence, PlaysItsTimelineInOrderAndCompletes) {
    engine::GameObject& b = engine.CreateObject("b");
    SequenceHandle seq = Tweens::Sequence();
    // In seconds: the first move takes 0 to 0.5, the interval lasts to 0.75, where the callback
    // sits, and the relative move runs from 0.75 to 1.25. Join starts the scale together with that
    // move, at 0.75, and Insert places the y move at 0.1 to 0.2 without lengthening anything. The
    // total is 1.25 s, or 75 frames.
    seq.Append(Tweens::LocalMove(tr, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("a")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("call"))
        // Starts from where the first child left the object.
        .Append(Tweens::LocalMoveX(tr, 3, 0.5f).SetRelative().SetEase(Ease::Linear))
        .Join(Tweens::Scale(b.transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
        .Insert(0.1f, Tweens::LocalMoveY(b.transform(), 5, 0.1f).SetEase(Ease::Linear));
    seq.OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.25f);
    Frames(15);
    EXPECT_NEAR(X(), 3.0f, 1e-4f);
    EXPECT_EQ(b.transform().localPosition().y, 5.0f);
    Frames(15);
    EXPECT_EQ(X(), 6.0f);
    Frames(15);  // the interval: nothing moves
    EXPECT_EQ(X(), 6.0f);
    EXPECT_NEAR(b.transform().localScale().x, 1.0f, 1e-5f);
    Frames(15);
    // Frame 60 is 1.0 s, halfway through the relative move: 6 + 3 * 0.5 = 7.5. The joined scale,
    // half as long, has just ended.
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    EXPECT_EQ(b.transform().localScale(), (Vec3{2, 2, 2}));
    Frames(14);
    EXPECT_TRUE(seq.IsActive());
    Frames(1);
    EXPECT_EQ(X(), 9.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"a@30", "call@45", "done@75"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSequence, RestartLoopsRewindTheChildrenAndFireCallbacksEachTime) {
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(3);
    seq.OnComplete(Note("done"));
    Frames(15);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);  // the boundary: back at the start of the second play
    // Ends on frame 75, which is 15 frames into the third play.
    Frames(45);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(X(), 10.0f);
    // On the last frame the callback at the end of the timeline runs before the sequence's own
    // completion.
    EXPECT_EQ(journal, (std::vector<std::string>{"end@30", "end@60", "end@90", "done@90"}));
}

TEST_F(TweenSequence, YoyoPlaysBackwardsWithoutCallbacks) {
    SequenceHandle seq = Tweens::Sequence();
    seq.AppendCallback(Note("begin"))
        .Append(Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(X(), 0.0f);
    // A callback at time 0 fires on the first pass, hence frame 1. The backward play reaches time
    // 0 again on frame 60 and must not add a second entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@1"}));
}

TEST_F(TweenSequence, KillStopsTheChildrenAndCompleteRunsEverything) {
    engine::GameObject& b = engine.CreateObject("b");
    SequenceHandle killed = Tweens::Sequence();
    TweenHandle child = Tweens::LocalMove(b.transform(), {10, 0, 0}, 1);
    killed.Append(child);
    SequenceHandle completed = Tweens::Sequence();
    completed.Append(Tweens::LocalMove(tr, {4, 0, 0}, 1).OnComplete(Note("child")))
        .AppendCallback(Note("call"))
        .Append(Tweens::LocalMoveY(tr, 2, 1));
    completed.OnComplete(Note("done"));
    Frames(10);
    killed.Kill();
    EXPECT_FALSE(child.IsActive());
    // Completing on frame 10 jumps through the rest of the timeline in order: each child lands on
    // its end value and each callback still fires, all stamped with the same frame.
    completed.Complete();
    EXPECT_EQ(tr.localPosition(), (Vec3{4, 2, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"child@10", "call@10", "done@10"}));
    const float bx = b.transform().localPosition().x;
    // The killed move lasted 1 s, so 60 more frames would have carried it to its end had it still
    // been running.
    Frames(60);
    EXPECT_EQ(b.transform().localPosition().x, bx);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSequence, AChildWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
    engine::GameObject& doomed = engine.CreateObject("doomed");
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMove(doomed.transform(), {10, 0, 0}, 0.5f).OnComplete(Note("doomed")))
        .Append(Tweens::LocalMove(tr, {1, 0, 0}, 0.5f))
        .AppendCallback(Note("end"));
    Frames(5);
    engine.Destroy(doomed);
    // The destroyed child's half second stays on the timeline: the second move still starts at 0.5
    // s and ends on frame 60. The dead child's own completion callback never fires.
    Frames(55);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@60"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, AChildBelongsToOneSequence) {
    SequenceHandle first = Tweens::Sequence();
    SequenceHandle other = Tweens::Sequence();
    TweenHandle shared = Tweens::LocalMove(tr, {2, 0, 0}, 0.5f);
    first.Append(shared);
    // The shared tween already belongs to the first sequence and the empty handle refers to
    // nothing, so both add no time. Counting the shared tween as well would give 1.0 s instead of
    // 0.5.
    other.Append(shared).Append(TweenHandle{}).Append(first);
    EXPECT_FLOAT_EQ(first.duration(), 0.5f);
    EXPECT_FLOAT_EQ(other.duration(), 0.5f);  // only the nested sequence counts
    first.Kill();
    other.Append(shared);  // killed with its sequence
    EXPECT_FLOAT_EQ(other.duration(), 0.5f);
}

// Regression: a child's callback is taken out of the tween while it runs, and must be back for the next
// play, or replaced by the one the callback itself set.
TEST_F(TweenSequence, AChildsCallbackFiresEveryPlayAndMayReplaceItself) {
    SequenceHandle seq = Tweens::Sequence();
    TweenHandle child = Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    int plays = 0;
    child.OnComplete([&, child]() mutable {
        journal.push_back("first@" + std::to_string(engine.time().frameCount));
        // The second play's entry is written before the swap, so the new callback is first heard
        // at the end of the third play, on frame 90.
        if (++plays == 2) {
            child.OnComplete(Note("second"));
        }
    });
    seq.Append(child).SetLoops(3);
    Frames(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@30", "first@60", "second@90"}));
}

}  // namespace
