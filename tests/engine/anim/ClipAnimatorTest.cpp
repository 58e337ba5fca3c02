/*
 * Checks keyframe clips from JSON text through to their effect on a game object. Clip text is
 * parsed into a shared set, an animator on the object plays a clip of that set by name, and
 * stepping the engine at 60 frames a second moves the transform and the sprite's alpha. The
 * fixture tests share one arrow object and read its transform and tint after a counted number of
 * frames, so a clip's length in seconds times 60 gives the frame on which it must end. Two tests
 * stand apart from the fixture: one checks the parser's error texts, the other loads clip files
 * from a temporary folder through an engine of its own.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipAnimator.h"
#include "engine/anim/FigureSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/data/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ClipAnimator;
using engine::ClipWrap;
using engine::GameObject;
using engine::LogCapture;
using engine::Quat;
using engine::Vec3;

// The hint clips: a relative slide that loops, a turn, a click that pulses and fades once.
constexpr const char* kTipClips = R"({"clips": [
    {"name": "提示移动", "duration": 1, "loop": true, "relative": true,
     "position": [{"t": 0, "x": 0, "y": 0}, {"t": 0.5, "x": 0, "y": -1}, {"t": 1, "x": 0, "y": 0}]},
    {"name": "提示旋转", "duration": 1, "loop": true, "relative": true,
     "rotation": [{"t": 0, "value": 0}, {"t": 1, "value": -360}]},
    {"name": "提示点击", "duration": 0.5,
     "scale": [{"t": 0, "x": 1, "y": 1}, {"t": 0.25, "x": 1.5, "y": 1.5, "ease": "smooth"}, {"t": 0.5, "x": 1, "y": 1}],
     "alpha": [{"t": 0, "value": 0}, {"t": 0.5, "value": 1}]},
    {"name": "摆正", "duration": 0.5, "rotation": [{"t": 0, "value": 0}, {"t": 0.5, "value": 90}],
     "position": [{"t": 0, "x": 1, "y": 2}]}
]})";

// Parses the text anew on each call, so two callers get equal but separate sets. A failed parse is
// recorded by EXPECT_NE, which does not stop the test, and null is still returned; a caller that
// dereferences the result has to check it first.
std::shared_ptr<const engine::ClipSet> TipClips() {
    engine::ClipParseResult r = engine::ParseClips(kTipClips, "Animations/Tips");
    EXPECT_NE(r.clips, nullptr) << r.error;
    return r.clips;
}

// An arrow with a sprite and an animator holding the hint clips. Members are initialised in
// declaration order, so the arrow must stay above the two components added to it. All three are
// references into the engine and must not be used once a test has destroyed the arrow.
class ClipAnimatorTest : public engine::test::AnimTest {
protected:
    GameObject& arrow = engine.CreateObject("arrow");
    engine::SpriteRenderer& sprite = arrow.AddComponent<engine::SpriteRenderer>();
    ClipAnimator& anim = arrow.AddComponent<ClipAnimator>(TipClips());
};

TEST(ClipFormat, ReadsClipsAndRejectsMalformedOnes) {
    auto set = TipClips();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->clips.size(), 4u);
    const engine::AnimationClip* click = set->Find("提示点击");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->loop);
    EXPECT_FALSE(click->relative);
    EXPECT_EQ(click->scale.size(), 3u);
    EXPECT_EQ(click->scale[1].ease, engine::KeyEase::Smooth);
    EXPECT_TRUE(set->Find("提示移动")->loop);

    struct Bad {
        const char* text;
        // A fragment looked for inside the error, not the whole text.
        const char* message;
    };
    // The cases go inward: the text itself, the list, a clip, a clip's field, a key in a track.
    // From the clip level on, most expected fragments spell out the place, as in clips[0].alpha[0]
    // for the first key of the first clip's alpha track.
    const Bad cases[] = {
        {"{\"clips\": [", "malformed JSON"},
        {"{}", "\"clips\" is missing"},
        {"{\"clips\": [{\"duration\": 1}]}", "clips[0]: \"name\" is missing"},
        {"{\"clips\": [{\"name\": \"a\"}]}", "clips[0]: \"duration\" is missing"},
        {"{\"clips\": [{\"name\": \"a\", \"duration\": 1}, {\"name\": \"a\", \"duration\": 1}]}",
         "a second clip"},
        {"{\"clips\": [{\"name\": \"a\", \"duration\": 1, \"loop\": \"yes\"}]}",
         "clips[0].loop: expected true"},
        {"{\"clips\": [{\"name\": \"a\", \"duration\": 1, \"alpha\": [{\"value\": 1}]}]}",
         "clips[0].alpha[0]: \"t\" is missing"},
    };
    for (const Bad& c : cases) {
        engine::ClipParseResult r = engine::ParseClips(c.text, "Animations/Broken");
        EXPECT_EQ(r.clips, nullptr) << c.text;
        // The resource name must open the message, while the fragment may stand anywhere after it.
        EXPECT_TRUE(r.error.starts_with("clips Animations/Broken: ")) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// The clip lasts 0.5 s, which is 30 frames. It is started before the first step, at frame count 0,
// so its callback is due on frame 30.
TEST_F(ClipAnimatorTest, AOnceClipEndsOnItsFrameHoldsItsLastKeyAndCallsBack) {
    // Storing frame numbers instead of a flag lets one vector show both when the callback came and
    // how often.
    std::vector<long long> done;
    ASSERT_TRUE(anim.Play("提示点击", ClipWrap::Default, [&] { done.push_back(engine.time().frameCount); }));
    EXPECT_FLOAT_EQ(sprite.tint.a, 0);  // first key at once
    EXPECT_TRUE(anim.IsPlaying());
    engine.StepFrames(15);  // 0.25 s: the pulse's peak, half faded in
    // The sample falls exactly on the middle scale key, so that key's "smooth" ease has no
    // influence here. Alpha runs linearly from 0 to 1 over 0.5 s and is at 0.25 / 0.5 = 0.5.
    EXPECT_NEAR(arrow.transform().localScale().x, 1.5, 1e-4);
    EXPECT_NEAR(sprite.tint.a, 0.5, 1e-4);
    // 15 + 14 = 29 frames, one short of the end, so a callback that came a frame early would show.
    engine.StepFrames(14);
    EXPECT_TRUE(done.empty());
    engine.Step(1.0 / 60);
    EXPECT_EQ(done, (std::vector<long long>{30}));
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.currentClip(), "提示点击");
    // Another half second, long enough for a second pass if the clip restarted. The callback count
    // stays at 1 and the last keys, alpha 1 and scale 1, stay applied.
    engine.StepFrames(30);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_FLOAT_EQ(sprite.tint.a, 1);
    EXPECT_FLOAT_EQ(arrow.transform().localScale().x, 1);
}

TEST_F(ClipAnimatorTest, ALoopingClipWrapsAndNeverEnds) {
    bool done = false;
    // A start away from the origin separates a relative clip from an absolute one: at the origin
    // both would give the same positions.
    arrow.transform().SetLocalPosition({3, 4, -1});
    anim.Play("提示移动", ClipWrap::Default, [&] { done = true; });
    engine.StepFrames(30);  // half a loop: 1 down from where it started
    EXPECT_NEAR(arrow.transform().localPosition().y, 3, 1e-4);
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().z, -1);
    engine.StepFrames(75);  // 1.75 s
    // 30 + 75 = 105 frames are 1.75 s, which wraps to 0.75 s in the loop. That is halfway from the
    // key y = -1 at 0.5 s to y = 0 at 1 s, so the offset is -0.5 and 4 - 0.5 = 3.5.
    EXPECT_NEAR(arrow.transform().localPosition().y, 3.5, 1e-3);
    engine.StepFrames(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(anim.IsPlaying());

    // Played once instead, it ends after one pass.
    anim.Play("提示移动", ClipWrap::Once, [&] { done = true; });
    // One pass of 1 s. The wrap given to Play wins over the clip's own "loop": true.
    engine.StepFrames(60);
    EXPECT_TRUE(done);
    // And a once clip can be looped.
    done = false;
    anim.Play("提示点击", ClipWrap::Loop, [&] { done = true; });
    // More than six passes of the 30-frame clip without a callback.
    engine.StepFrames(200);
    EXPECT_FALSE(done);
}

TEST_F(ClipAnimatorTest, TurnedAndMirroredObjectsKeepTheirTurn) {
    struct Case {
        const char* what;
        Quat start;
        const char* clip;
        float seconds;
        Vec3 expectedRight;  // where the object's local x axis points afterwards
    };
    // Worked for the first case: a quarter of -360° is -90°, added to the start of -90° makes
    // -180°, and the x axis then points to (-1, 0, 0). In the third case the start's 30° plays no
    // part: the key sets 90°, so the x axis points up whether or not the object is mirrored.
    const Case cases[] = {
        // Relative: a quarter of the clip's -360° adds to the arrow's own -90° (a "left" hint).
        {"relative on a turned arrow", Quat::Euler(0, 0, -90), "提示旋转", 0.25f, {-1, 0, 0}},
        // Relative on a mirrored arrow ("rotateLeft"): still mirrored, so it turns the other way on screen.
        {"relative on a mirrored arrow", Quat::Euler(0, 180, 0), "提示旋转", 0.25f, {0, -1, 0}},
        // Absolute: the keyed angle replaces the in-plane turn but keeps the mirroring.
        {"absolute on a mirrored object", Quat::Euler(0, 180, 30), "摆正", 0.5f, {0, 1, 0}},
        {"absolute on a plain object", Quat::Euler(0, 0, 30), "摆正", 0.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrow.transform().SetLocalRotation(c.start);
        anim.Play(c.clip);
        // Adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives 15.5, cut to 15.
        // Without it a product slightly below a whole number would lose a frame.
        engine.StepFrames(static_cast<int>(c.seconds * 60 + 0.5f));
        Vec3 right = arrow.transform().localRotation().Rotate({1, 0, 0});
        EXPECT_NEAR(right.x, c.expectedRight.x, 1e-3);
        EXPECT_NEAR(right.y, c.expectedRight.y, 1e-3);
        // The x axis alone cannot reveal lost mirroring, since the two absolute cases expect the
        // same (0, 1, 0). The z axis can: a half turn about y makes its z component -1 instead of
        // 1.
        Vec3 forward = arrow.transform().localRotation().Rotate({0, 0, 1});
        Vec3 startForward = c.start.Rotate({0, 0, 1});
        EXPECT_NEAR(forward.z, startForward.z, 1e-3) << "mirroring kept";
        // The turning clip loops and would still be playing, so each case hands the next one an
        // idle animator.
        anim.Stop();
    }
    // Absolute positions set x and y and keep the object's depth.
    arrow.transform().SetLocalPosition({0, 0, 5});
    anim.Play("摆正");
    // No frame is stepped in between: Play itself applies the keys at time 0.
    EXPECT_EQ(arrow.transform().localPosition(), (Vec3{1, 2, 5}));
}

TEST_F(ClipAnimatorTest, AlphaReachesEveryColorableOfTheObjectFiguresIncluded) {
    GameObject& finale = engine.CreateObject("finale");
    auto& figure = finale.AddComponent<engine::SkeletonFigure>("Figures/Sample");
    auto& extra = finale.AddComponent<engine::SpriteRenderer>();
    // An opaque red makes both mistakes visible, an alpha left at 1 and a colour overwritten along
    // with the alpha.
    extra.tint = {1, 0, 0, 1};
    auto& clips = finale.AddComponent<ClipAnimator>(TipClips());
    clips.Play("提示点击");
    engine.StepFrames(15);
    // 15 of 30 frames give alpha 0.5. It is set on the figure's colour, which passes it on to the
    // part sprites, and also on the plain sprite beside the figure.
    EXPECT_NEAR(figure.color().a, 0.5, 1e-4);
    EXPECT_NEAR(figure.PartObject("body")->GetComponent<engine::SpriteRenderer>()->tint.a, 0.5, 1e-4);
    EXPECT_NEAR(extra.tint.a, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(extra.tint.r, 1);  // colour kept, alpha set
}

TEST_F(ClipAnimatorTest, CallbacksMayPlayOnOrDestroyAndReplacedCallbacksAreDropped) {
    std::vector<std::string> calls;
    // Replaced before it ends: the first callback never runs.
    anim.Play("提示点击", ClipWrap::Once, [&] { calls.push_back("first"); });
    // A third of the way in; "first" would be due 20 frames later.
    engine.StepFrames(10);
    // The second callback calls Play while it is itself running, so the animator has to accept a
    // new callback before the old one has returned. The third destroys the object that owns the
    // animator, again from inside the call.
    anim.Play("提示点击", ClipWrap::Once, [&] {
        calls.push_back("second");
        anim.Play("提示点击", ClipWrap::Once, [&] {
            calls.push_back("third");
            engine.Destroy(arrow);
        });
    });
    engine.StepFrames(30);
    // 30 frames after the restart. "first" would have come after 20 of them had the replaced play
    // kept its callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    // Taken while the arrow still exists. After the next 30 frames the weak handle is the way to
    // ask about it, as the fixture's references no longer lead to a live object.
    engine::Weak<GameObject> weak(arrow);
    engine.StepFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
    EXPECT_FALSE(weak);
    // The engine must also run on after the animator is gone.
    engine.StepFrames(5);
}

TEST_F(ClipAnimatorTest, StopDropsTheCallbackAndPausesHold) {
    bool done = false;
    anim.Play("提示点击", ClipWrap::Once, [&] { done = true; });
    engine.StepFrames(5);
    anim.Stop();
    // More than the 25 frames the clip had left, so a callback kept by mistake would have run.
    engine.StepFrames(60);
    EXPECT_FALSE(done);

    struct Case {
        const char* what;
        float engineScale;
        float clipScale;
        bool deactivate;
    };
    // Each case holds the clip in one way and leaves the other two at their normal values.
    const Case cases[] = {
        {"engine paused", 0, 1, false}, {"clip paused", 1, 0, false}, {"inactive", 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done = false;
        anim.SetTimeScale(c.clipScale);
        engine.SetTimeScale(c.engineScale);
        anim.Play("提示点击", ClipWrap::Once, [&] { done = true; });
        arrow.SetActive(!c.deactivate);
        // Over three times the clip's length. If time still ran while the clip is held, the
        // callback would come here.
        engine.StepFrames(100);
        EXPECT_FALSE(done);
        // All three holds are lifted whatever the case used, which also leaves the shared engine
        // and arrow normal for the next case.
        engine.SetTimeScale(1);
        anim.SetTimeScale(1);
        arrow.SetActive(true);
        // Exactly the clip's full 30 frames, because none of it was played during the hold.
        engine.StepFrames(30);
        EXPECT_TRUE(done) << "resumes where it stood";
    }
}

TEST_F(ClipAnimatorTest, ClipsBuiltInCodePlayLikeLoadedOnes) {
    auto set = std::make_shared<engine::ClipSet>();
    engine::AnimationClip drop;
    drop.name = "落下";
    drop.duration = 1;
    // The ease on a key shapes the stretch from that key to the next, so the last key can leave it
    // out.
    drop.position = {{0, {0, 10}, engine::KeyEase::Out}, {1, {0, 0}}};
    set->clips.push_back(drop);
    anim.SetClips(set);
    EXPECT_FALSE(anim.HasClip("提示移动"));
    // With no name given and no default set, the first clip in the set is played.
    ASSERT_TRUE(anim.Play());
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().y, 10);
    engine.StepFrames(30);
    // Easing out has covered 0.75 of the way at half time: 10 - 7.5 = 2.5. Linear motion would be
    // at 5.
    EXPECT_NEAR(arrow.transform().localPosition().y, 2.5,
                1e-3);  // eased out: three quarters down at half time
    engine.StepFrames(30);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().y, 0);
}

TEST_F(ClipAnimatorTest, UnknownClipsAreRefused) {
    // The capture has to exist before the call whose message it is to catch.
    LogCapture log;
    EXPECT_FALSE(anim.Play("提示跳舞"));
    EXPECT_TRUE(log.Contains("no clip \"提示跳舞\""));
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_TRUE(anim.HasClip("提示移动"));
    EXPECT_FALSE(anim.HasClip("提示跳舞"));
}

TEST(ClipLibrary, ClipsLoadByPathOnceAndPlayTheirDefault) {
    engine::test::TempDir dir;
    std::filesystem::create_directories(dir / "Animations");
    std::ofstream(dir / "Animations" / "Tips.json") << kTipClips;
    // Valid JSON with the wrong type for "clips", so it must fail on its content and not on its
    // syntax.
    std::ofstream(dir / "Animations" / "Broken.json") << "{\"clips\": 3}";
    engine::Engine engine(engine::test::AnimConfig(dir.Path()));
    // Declared after the engine it is given, and therefore destroyed before it.
    engine::FigureSystem system(engine);
    LogCapture log;

    GameObject& a = engine.CreateObject("a");
    auto& first = a.AddComponent<ClipAnimator>("Animations/Tips");
    auto& second = engine.CreateObject("b").AddComponent<ClipAnimator>("Animations/Tips");
    // Compares pointers: both animators hold the same parsed set, not two equal ones.
    EXPECT_EQ(first.clips(), second.clips());
    ASSERT_NE(first.clips(), nullptr);

    EXPECT_TRUE(first.Play());  // no default named: the first clip
    EXPECT_EQ(first.currentClip(), "提示移动");
    // Set after the component was added and its clips loaded; Play reads it when called without a
    // name.
    second.defaultClip = "提示点击";
    EXPECT_TRUE(second.Play());
    EXPECT_EQ(second.currentClip(), "提示点击");

    auto& broken = engine.CreateObject("c").AddComponent<ClipAnimator>("Animations/Broken");
    EXPECT_EQ(broken.clips(), nullptr);
    EXPECT_TRUE(log.Contains("clips Animations/Broken: clips: expected a list"));
    EXPECT_FALSE(broken.Play());
    // A path that climbs out of the asset folder is refused. Neither this nor the failed first
    // load spoils the animator, which takes a good set right after.
    EXPECT_FALSE(broken.Load("../Tips"));
    EXPECT_TRUE(log.Contains("clips ../Tips: refused"));
    EXPECT_TRUE(broken.Load("Animations/Tips"));
    EXPECT_TRUE(broken.HasClip("提示旋转"));
    engine.StepFrames(3);
}

}  // namespace
