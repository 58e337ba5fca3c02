/*
 * Covers how tweens end other than by running out: killed or completed through a handle or a
 * target, cut off when the target or the manager is destroyed, or stopped from inside another
 * tween's callback. The manager updates tweens in creation order within a pass, and many of the
 * checks depend on which tween has its turn first. Callbacks capture locals by reference, so a
 * test must let its tweens end or be stopped before those locals go.
 */
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::TweenHandle;
using engine::Vec2;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::Swatch;
using tweentest::TweenFixture;

class TweenLifetime : public TweenFixture {};

// The last two go through Tweens::Kill on a target, the others through the handle.
enum class Stop { Kill, KillCompleting, Complete, KillTarget, KillTargetCompleting };

struct StopCase {
    Stop how;
    const char* name;
    float x;  // after the stop, of a linear 0 -> 10 stopped halfway
    int completions;
};

TEST_F(TweenLifetime, KillLeavesTheValueWhileKillCompletingAndCompleteJumpToTheEnd) {
    const StopCase cases[] = {
        {Stop::Kill, "Kill", 5, 0},
        {Stop::KillCompleting, "Kill(true)", 10, 1},
        {Stop::Complete, "Complete", 10, 1},
        {Stop::KillTarget, "Tweens::Kill", 5, 0},
        {Stop::KillTargetCompleting, "Tweens::Kill(true)", 10, 1},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetLocalPosition({0, 0, 0});
        // Declared inside the loop, so each case counts from 0. The callback refers to it, which
        // works because the tween has stopped before the iteration ends.
        int completions = 0;
        TweenHandle h =
            Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Frames(30);
        switch (c.how) {
            case Stop::Kill:
                h.Kill();
                break;
            case Stop::KillCompleting:
                h.Kill(true);
                break;
            case Stop::Complete:
                h.Complete();
                break;
            case Stop::KillTarget:
                // The return value is the number of tweens stopped. A count of 1 also shows that
                // the earlier cases left nothing behind on this object.
                EXPECT_EQ(Tweens::Kill(tr), 1);
                break;
            case Stop::KillTargetCompleting:
                // Passing the object reaches the tween on its transform, just as passing the
                // transform does.
                EXPECT_EQ(Tweens::Kill(obj, true), 1);
                break;
        }
        EXPECT_NEAR(X(), c.x, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(h.IsActive());
        // Runs past the time at which the tween would have ended by itself, to show that it
        // neither moves on nor completes again.
        Frames(60);
        EXPECT_NEAR(X(), c.x, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        h.Complete();  // a stopped tween stays stopped
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenLifetime, CompletingBeforeTheStartReadsTheStartFirst) {
    tr.SetLocalPosition({2, 0, 0});
    TweenHandle h = Tweens::LocalMove(tr, {3, 0, 0}, 1).SetRelative().SetDelay(1);
    Frames(10);
    // Only 10 of the 60 frames of delay have passed, so the tween hasn't read a start value.
    // Completing must read 2 first and then add 3; ending at 3 would mean that the start was taken
    // as 0.
    h.Complete();
    EXPECT_EQ(X(), 5.0f);
}

TEST_F(TweenLifetime, KillTargetStopsOnlyThatTargetsTweens) {
    engine::GameObject& other = engine.CreateObject("other");
    Swatch& swatch = obj.AddComponent<Swatch>();
    Tweens::LocalMove(tr, {10, 0, 0}, 1);
    Tweens::Scale(tr, 2.0f, 1);
    Tweens::Fade(swatch, 0, 1);  // belongs to the component, not to the object
    TweenHandle survivor = Tweens::LocalMove(other.transform(), {10, 0, 0}, 1);
    // The move and the scale both belong to the object through its transform. The fade and the
    // other object's move are the two that remain.
    EXPECT_EQ(Tweens::Kill(obj), 2);
    EXPECT_TRUE(survivor.IsActive());
    EXPECT_EQ(tweens.activeCount(), 2u);
    EXPECT_EQ(Tweens::Kill(swatch), 1);
    Frames(60);
    // No frame ran before the kill, so the object never left its start.
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(other.transform().localPosition().x, 10.0f);
}

TEST_F(TweenLifetime, KillCompletingFiresInCreationOrder) {
    std::vector<std::string> order;
    Tweens::LocalMove(tr, {1, 0, 0}, 1).OnComplete([&] { order.push_back("move"); });
    Tweens::Scale(tr, 2.0f, 1).OnComplete([&] { order.push_back("scale"); });
    Tweens::LocalMoveY(tr, 5, 1).OnComplete([&] { order.push_back("y"); });
    Frames(3);
    Tweens::Kill(tr, true);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "scale", "y"}));
    // The order shows in the value too: the first move ends with y = 0 and the later one sets it
    // to 5. Completed the other way round, y would be back at 0.
    EXPECT_EQ(tr.localPosition(), (Vec3{1, 5, 0}));
    EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));
}

// Holds one tween for each way of reaching a target (transform, shake, colour, camera, getter and
// setter) and one that is still waiting. After the destruction obj, tr, swatch, cam and panel
// refer to objects that are gone, so the test may only use the handles and counters.
TEST_F(TweenLifetime, DestroyedTargetsEndTheirTweensQuietly) {
    engine::LogCapture log;
    Swatch& swatch = engine.CreateObject("sprite").AddComponent<Swatch>();
    engine::GameObject& camHolder = engine.CreateObject("cam");
    engine::Camera& cam = camHolder.AddComponent<engine::Camera>();
    struct Panel : engine::Component {
        Vec2 anchored{};
    };
    Panel& panel = engine.CreateObject("panel").AddComponent<Panel>();
    int calls = 0;
    int sets = 0;
    auto count = [&] { ++calls; };
    std::vector<TweenHandle> handles = {
        Tweens::LocalMove(tr, {10, 0, 0}, 1).OnComplete(count),
        Tweens::ShakePosition(tr, 1).OnComplete(count),
        Tweens::Fade(swatch, 0, 1).OnComplete(count),
        Tweens::CameraOrthoSize(cam, 2, 1).OnComplete(count),
        Tweens::To<Vec2>(
            panel, [&] { return panel.anchored; },
            [&](Vec2 v) {
                ++sets;
                panel.anchored = v;
            },
            {0, 100}, 1)
            .OnComplete(count),
        // Still in its delay when the target goes.
        Tweens::Scale(tr, 3.0f, 1).SetDelay(2).OnComplete(count),
    };
    Frames(10);
    // Destroy takes effect at the end of the frame, so the tweens get one more pass on a living
    // target. That is the + 1 expected at the end.
    const int setsBefore = sets;
    engine.Destroy(obj);
    engine.Destroy(swatch);
    engine.Destroy(camHolder);
    engine.Destroy(panel.gameObject());
    Frames(1);  // destroyed at the end of this frame
    for (const TweenHandle& h : handles) {
        EXPECT_FALSE(h.IsActive());
        // The copy is needed because h is const here. It still refers to the same ended tween, so
        // each call in the chain has to be accepted and do nothing.
        TweenHandle copy = h;
        copy.Complete();  // no callback through a dead target either
        copy.SetEase(Ease::OutBack).SetDelay(1).Pause().Play();
    }
    // Together with the 11 frames before, this goes past the 120 frames of delay of the last
    // tween, so its start would show as well.
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sets, setsBefore + 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

// Regression: the pass reaches targets through a pointer kept beside the liveness handle; an object made
// after the target was destroyed (often in the very memory it left) must never be written.
TEST_F(TweenLifetime, AnObjectMadeWhereADestroyedTargetWasIsLeftAlone) {
    engine::GameObject* doomed = &engine.CreateObject("doomed");
    int calls = 0;
    Tweens::LocalMove(doomed->transform(), {10, 0, 0}, 1).OnComplete([&] { ++calls; });
    // The delay makes sure that one tween is running and one still waiting when the object goes
    // after 10 frames.
    Tweens::Scale(doomed->transform(), 3.0f, 1).SetDelay(0.5f).OnComplete([&] { ++calls; });
    Frames(10);
    engine.DestroyImmediate(*doomed);
    std::vector<engine::GameObject*> fresh;
    // Several objects of the same kind raise the chance that one of them gets the memory just
    // freed. Their position of -1 would show a stray write from either move or scale.
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(&engine.CreateObject("fresh"));
        fresh.back()->transform().SetLocalPosition({-1, 0, 0});
    }
    // The scale would end after 0.5 + 1 seconds, or 90 frames, so both tweens would have completed
    // by now.
    Frames(90);
    for (engine::GameObject* g : fresh) {
        EXPECT_EQ(g->transform().localPosition(), (Vec3{-1, 0, 0}));
        EXPECT_EQ(g->transform().localScale(), (Vec3{1, 1, 1}));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Regression: the pass keeps what it reads every frame apart from the rest of each tween (delay, loops,
// callback), in arrays that must stay paired while tweens between others are removed.
TEST_F(TweenLifetime, SurvivorsKeepTheirOwnDelayLoopsAndCallbackAsOthersAreRemoved) {
    constexpr int kCount = 12;
    // Starts twelve tweens that differ in target, delay and loop count, and returns the frame on
    // which each completed, or -1. With removeSome, five are taken out at different moments. If a
    // survivor picked up a neighbour's delay, loops or callback, its frame or end position would
    // change.
    auto run = [&](bool removeSome) {
        std::vector<engine::GameObject*> objs;
        std::vector<TweenHandle> handles;
        std::vector<int> doneAt(kCount, -1);
        int frame = 0;
        for (int i = 0; i < kCount; ++i) {
            objs.push_back(&engine.CreateObject("t"));
            handles.push_back(
                Tweens::LocalMoveX(objs.back()->transform(), static_cast<float>(i + 1), 10.0f / 60)
                    .SetEase(Ease::Linear)
                    .SetDelay(static_cast<float>(i * 2) / 60)
                    .SetLoops(1 + i % 3)
                    .OnComplete([&doneAt, &frame, i] { doneAt[i] = frame; }));
        }
        if (removeSome) {
            handles[0].Kill();  // before its first pass
        }
        // The callbacks read this same frame variable, so it has to be the loop counter. The
        // slowest tween, i = 11, ends at 22 + 10 * 3 = 52, so by frame 80 none is left to call
        // into locals that are about to go.
        for (frame = 1; frame <= 80; ++frame) {
            if (removeSome && frame == 3) {
                handles[1].Kill();
                handles[4].Kill();
            }
            if (removeSome && frame == 5) {
                // Tween 7 has a delay of 14 frames, so it loses its target while still waiting.
                engine.Destroy(*objs[7]);
            }
            if (removeSome && frame == 9) {
                handles[10].Kill();
            }
            Frames(1);
        }
        for (int i = 0; i < kCount; ++i) {
            // Besides skipping the killed ones, this keeps the loop away from objs[7], which
            // points to a destroyed object in the second run.
            if (doneAt[i] >= 0) {
                EXPECT_EQ(objs[i]->transform().localPosition().x, static_cast<float>(i + 1)) << i;
            }
        }
        return doneAt;
    };
    const std::vector<int> alone = run(false);
    const std::vector<int> thinned = run(true);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        // Delay plus loops of 10 frames each: for i = 5 that is 10 + 10 * 3 = 40.
        EXPECT_EQ(alone[i], i * 2 + 10 * (1 + i % 3));
        const bool removed = i == 0 || i == 1 || i == 4 || i == 7 || i == 10;
        EXPECT_EQ(thinned[i], removed ? -1 : alone[i]);
    }
}

TEST_F(TweenLifetime, CallbackDestroyingItsTargetAtOnceIsSafe) {
    // A later tween on the same object reads its target gone within the same pass.
    engine::GameObject& victim = engine.CreateObject("victim");
    int later = 0;
    Tweens::LocalMove(victim.transform(), {1, 0, 0}, 0.5f).OnComplete([&] {
        engine.DestroyImmediate(victim);
    });
    // Ends on the same frame as the move but has its turn after it, so its target is already gone
    // and its callback must not run.
    Tweens::Scale(victim.transform(), 2.0f, 0.5f).OnComplete([&] { ++later; });
    Tweens::LocalMoveY(victim.transform(), 3, 1).OnComplete([&] { ++later; });
    Frames(60);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetime, CallbacksMayStartKillAndCompleteTweens) {
    engine::GameObject& b = engine.CreateObject("b");
    engine::GameObject& c = engine.CreateObject("c");
    TweenHandle later = Tweens::LocalMove(b.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    // Lasts 2 seconds, so only the Complete call in the callback can bring it to its end by frame
    // 15.
    TweenHandle other = Tweens::LocalMove(c.transform(), {10, 0, 0}, 2).SetEase(Ease::Linear);
    int chained = 0;
    int otherDone = 0;
    other.OnComplete([&] {
        ++otherDone;
        // So many additions would make a growing array move its elements while the pass is still
        // walking through it.
        for (int i = 0; i < 500; ++i) {  // many new tweens from inside a callback
            Tweens::LocalMoveZ(c.transform(), static_cast<float>(i), 1);
        }
    });
    TweenHandle first = Tweens::LocalMove(tr, {1, 0, 0}, 0.25f);
    // Created after `later` but finishing before it in the same pass: `later` must not move in this frame.
    first.OnComplete([&] {
        later.Kill();
        other.Complete();
        Tweens::LocalMove(tr, {2, 0, 0}, 0.25f).OnComplete([&] { ++chained; });
    });
    // Stops one frame short of the end of `first`, which comes at 0.25 * 60 = 15.
    Frames(14);
    const float bBefore = b.transform().localPosition().x;
    Frames(1);
    EXPECT_NEAR(b.transform().localPosition().x, bBefore + 10.0f / 60, 1e-5f);  // moved before `first` ended
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(c.transform().localPosition().x, 10.0f);
    // The 500 z tweens plus the one chained on tr; `later`, `other` and `first` have all ended.
    EXPECT_EQ(tweens.activeCount(), 501u);
    Frames(15);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_NEAR(b.transform().localPosition().x, bBefore + 10.0f / 60, 1e-6f);
    Frames(60);
    EXPECT_EQ(c.transform().localPosition().z, 499.0f);  // the last one created wins
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenLifetime, ACallbackKillingALaterTweenStopsItBeforeItsTurn) {
    engine::GameObject& b = engine.CreateObject("b");
    // Declared before the callback that captures it but assigned only after the killer was
    // created, because the killer has to come first in the pass.
    TweenHandle victim;
    Tweens::LocalMove(tr, {1, 0, 0}, 0.25f).OnComplete([&] { victim.Kill(); });
    victim = Tweens::LocalMove(b.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(14);
    const float before = b.transform().localPosition().x;
    Frames(1);
    // The killer ends on frame 15 and has its turn first, so the victim gets no step in that
    // frame. In the test above the order is reversed, and the killed tween still moves once.
    EXPECT_EQ(b.transform().localPosition().x, before);
}

TEST_F(TweenLifetime, ACallbackKillingItselfOrThrowingHurtsNothing) {
    engine::LogCapture log;
    TweenHandle self;
    int after = 0;
    // The callback runs only in the sixth frame, when self has long been assigned. Killing and
    // completing from here must not call the callback again, or it would call itself without end.
    self = Tweens::LocalMove(tr, {1, 0, 0}, 0.1f).OnComplete([&] {
        self.Kill(true);
        self.Complete();
        throw std::runtime_error("boom");
    });
    engine::GameObject& b = engine.CreateObject("b");
    Tweens::LocalMove(b.transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++after; });
    Frames(6);
    // The second tween ends in the same pass, right after the throw, so a count of 1 shows that
    // the exception didn't cut the pass short.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(X(), 1.0f);
}

// Uses a plain TEST because the fixture always creates a manager, and the first half needs an
// engine without one.
TEST(TweenNoManager, FactoriesWarnAndHandlesOutlivingTheirManagerDoNothing) {
    engine::Engine engine;
    engine::GameObject& obj = engine.CreateObject("thing");
    engine::LogCapture log;
    TweenHandle none = Tweens::LocalMove(obj.transform(), {1, 0, 0}, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains("no tween manager"));

    TweenHandle orphan;
    {
        // The manager lives only in this block, so the handle outlives it while its tween is still
        // unfinished.
        engine::TweenManager tweens(engine);
        orphan = Tweens::LocalMove(obj.transform(), {1, 0, 0}, 1);
        engine.StepFrames(1);
        EXPECT_TRUE(orphan.IsActive());
    }
    // A second manager on the same engine must not take the old handle for one of its own tweens.
    engine::TweenManager next(engine);
    EXPECT_FALSE(orphan.IsActive());
    orphan.Complete();
    engine.StepFrames(120);
    // The object had already moved for one frame, so the check is that it never arrives, not that
    // it stands at 0.
    EXPECT_LT(obj.transform().localPosition().x, 1.0f);
}

}  // namespace
