#include "tests/engine/tween/TweenFixture.h"

#include <vector>

namespace {

using engine::Ease;
using engine::TweenHandle;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tweentest::TweenFixture;

class TweenTiming : public TweenFixture {};

struct TimingCase {
    float duration;
    double frame;  // seconds per frame
    int frames;    // frame on which the tween lands
};

TEST_F(TweenTiming, LandsOnItsEndValueOnTheExactFrameAndNotBefore) {
    // 1/50 s rounds below itself as a float: fifty of them must still make the second.
    const TimingCase cases[] = {{1.0f, 1.0 / 60, 60}, {0.5f, 1.0 / 60, 30}, {2.0f, 1.0 / 60, 120},
                                {1.0f, 1.0 / 50, 50}, {1.0f, 1.0 / 30, 30}, {0.3f, 0.1, 3}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << 1 / c.frame << " fps");
        tr.SetLocalPosition({0, 0, 0});
        int completions = 0;
        TweenHandle h = Tweens::LocalMove(tr, {10, 0, 0}, c.duration).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        for (int i = 1; i < c.frames; ++i) {
            engine.Step(c.frame);
        }
        EXPECT_LT(X(), 10.0f);
        EXPECT_NEAR(X(), 10.0f * static_cast<float>((c.frames - 1) * c.frame / c.duration), 1e-3f);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(completions, 0);
        engine.Step(c.frame);
        EXPECT_EQ(X(), 10.0f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(completions, 1);
        engine.StepFrames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValue) {
    TweenHandle h = Tweens::LocalMove(tr, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(10);
    EXPECT_EQ(X(), 0.0f);
    tr.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(5);                       // 0.25 s: the delay is over, no time left to move
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    Frames(14);
    EXPECT_TRUE(h.IsActive());
    Frames(1);  // 0.25 + 0.5 s = frame 45
    EXPECT_EQ(X(), 10.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTiming, ZeroLengthTweenCompletesOnItsFirstPass) {
    int completions = 0;
    Tweens::LocalMove(tr, {3, 0, 0}, 0).OnComplete([&] { ++completions; });
    EXPECT_EQ(X(), 0.0f);  // nothing happens before a pass
    Frames(1);
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesScaledTweensAndNotUnscaledOnes) {
    engine::GameObject& other = engine.CreateObject("other");
    TweenHandle scaled = Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear);
    TweenHandle delayed =
        Tweens::LocalMove(other.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.75f);
    Frames(30);
    engine.SetTimeScale(0);
    engine::GameObject& ui = engine.CreateObject("ui");
    TweenHandle unscaled = Tweens::LocalMove(ui.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate();
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_NEAR(ui.transform().localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(other.transform().localPosition().x, 0.0f);  // a delay does not run out either
    Frames(30);
    EXPECT_EQ(ui.transform().localPosition().x, 10.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());
    engine.SetTimeScale(2);
    Frames(15);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_NEAR(other.transform().localPosition().x, 2.5f, 1e-4f);  // 0.25 s of delay left, then 0.25 s
    EXPECT_TRUE(delayed.IsActive());
}

// Starts a tween from its Update on a chosen frame.
struct Starter : engine::Component {
    long long onFrame = 1;
    void Update() override {
        if (engine().time().frameCount == onFrame) {
            Tweens::LocalMove(transform(), {60, 0, 0}, 1).SetEase(Ease::Linear);
        }
    }
};

TEST_F(TweenTiming, TweenMadeInUpdateMovesInThatFramesPassAndOneMadeInACallbackInTheNext) {
    Starter& starter = obj.AddComponent<Starter>();
    starter.onFrame = 3;
    Frames(3);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);  // one frame of the way, 60 units a second

    engine::GameObject& b = engine.CreateObject("b");
    std::vector<float> seen;
    Tweens::LocalMove(b.transform(), {1, 0, 0}, 0).OnComplete([&] {
        Tweens::LocalMove(b.transform(), {61, 0, 0}, 1).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(b.transform().localPosition().x, 1.0f);  // the chained tween has not moved yet
    Frames(1);
    EXPECT_NEAR(b.transform().localPosition().x, 2.0f, 1e-4f);
}

TEST_F(TweenTiming, PausedTweensHoldTheirTime) {
    TweenHandle h = Tweens::LocalMove(tr, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(30);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    h.Play();
    Frames(29);
    EXPECT_TRUE(h.IsPlaying());
    Frames(1);
    EXPECT_EQ(X(), 10.0f);
}

}  // namespace
