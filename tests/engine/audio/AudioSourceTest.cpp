/*
 * Checks the timing and state of AudioSource, counted in engine frames instead of real time. Most
 * tests make a source with a silent clip of known length, call Play and count the steps until
 * isPlaying turns false. Others pause, loop, swap clips or deactivate the object on the way, and
 * compare time() or the audio system's busy channels. At 60 frames a second, a clip of n seconds
 * should take 60n steps.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/data/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::test {
namespace {

// The step given to Engine::Step; sixty of them make one second.
constexpr double kFrame = 1.0 / 60;

EngineConfig SourceConfigFor(const TempDir& assets) {
    EngineConfig config;
    config.assetDir = assets.Path();
    return config;
}

/// A fresh engine over a temp asset folder with the silent back end, stepped by hand.
class AudioSourceTest : public ::testing::Test {
protected:
    // The source belongs to the new object in the engine, so the reference ends when that object
    // is destroyed.
    AudioSource& MakeSource(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        AudioSource& s = engine.CreateObject("source").AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        s.SetLoop(loop);
        return s;
    }
    /// Steps frames until the source stops; the number of frames, or -1 after `limit`.
    int FramesUntilStopped(const AudioSource& s, int limit = 1000) {
        // Steps before it looks, so the result counts the frame on which the source stops. A
        // source that is already stopped gives 1, not 0, so callers check or start it first.
        for (int i = 1; i <= limit; ++i) {
            engine.Step(kFrame);
            if (!s.isPlaying()) {
                return i;
            }
        }
        return -1;
    }

    // The order matters: the engine reads its asset folder from `assets`, and the audio system is
    // built on the engine.
    TempDir assets;
    Engine engine{SourceConfigFor(assets)};
    AudioSystem audio{engine, AudioBackendKind::Silent};
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfFramesThenStops) {
    struct Case {
        double seconds;
        int frames;
    };
    // The counts are exact: 0.1 s is 6 frames, so rounding in the summed steps must not cost a
    // frame.
    for (const Case& c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.25, 15}, Case{0.1, 6}, Case{2.0, 120}}) {
        AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", c.seconds));
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(FramesUntilStopped(s), c.frames) << c.seconds << " s";
        EXPECT_DOUBLE_EQ(s.time(), 0.0);
        // Removed at once, so that no source from one case is still there in the next.
        engine.DestroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSourceTest, AClipOfOneSecondLoadedFromAFilePlaysSixtyFrames) {
    WriteClip(assets.Path(), "Audio/tone", 1.0);
    std::shared_ptr<const AudioClip> clip = AudioClip::Load("Audio/tone");
    ASSERT_NE(clip, nullptr);
    AudioSource& s = MakeSource(clip);
    s.Play();
    // Looks at frames 1 to 59 one by one, so an early stop is reported with its frame; the 60th
    // step, below, must end the clip.
    for (int frame = 1; frame < 60; ++frame) {
        engine.Step(kFrame);
        ASSERT_TRUE(s.isPlaying()) << "frame " << frame;
        EXPECT_NEAR(s.time(), frame * kFrame, 1e-6);
    }
    engine.Step(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

// With a time scale of 0 the scaled frame time is zero, so the source has to count unscaled time
// to end after 30 frames.
TEST_F(AudioSourceTest, SoundsPlayOnWhileTheGameIsPausedByTimeScale) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 0.5));
    engine.SetTimeScale(0);
    s.Play();
    EXPECT_EQ(FramesUntilStopped(s), 30);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStoppedAndItsTimeWraps) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("loop", 0.5), true);
    s.Play();
    // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s into the second.
    engine.StepFrames(45);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 1e-5);
    engine.StepFrames(600);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

TEST_F(AudioSourceTest, SwitchingLoopOffEndsAtTheEndOfThePassUnderWay) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("loop", 0.5), true);
    s.Play();
    engine.StepFrames(40);  // 0.167 s into the second pass
    // 40 frames are 0.667 s, already longer than the clip. Measuring the end from the first Play
    // would stop it at once; instead the second pass runs out, 60 - 40 = 20 frames later.
    s.SetLoop(false);
    EXPECT_NEAR(s.time(), 40 * kFrame - 0.5, 1e-5);
    EXPECT_EQ(FramesUntilStopped(s), 20);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 0.5));
    s.Play();
    engine.StepFrames(12);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // 12 frames had played, 0.2 s. The 100 paused frames add nothing, which leaves 30 - 12 = 18
    // after UnPause.
    engine.StepFrames(100);
    EXPECT_NEAR(s.time(), 0.2, 1e-5);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(FramesUntilStopped(s), 18);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 0.5));
    s.Play();
    engine.StepFrames(20);
    s.Play();
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // The full 30 frames, not the 10 that were left before the second Play.
    EXPECT_EQ(FramesUntilStopped(s), 30);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsButSettingTheSameOneDoesNot) {
    auto first = AudioClip::CreateSilent("first", 1.0);
    AudioSource& s = MakeSource(first);
    s.Play();
    // Setting the clip that is already held must leave playback alone; a different clip stops it.
    s.SetClip(first);
    EXPECT_TRUE(s.isPlaying());
    s.SetClip(AudioClip::CreateSilent("second", 1.0));
    EXPECT_FALSE(s.isPlaying());
    s.SetClip(nullptr);
    // Play without a clip does nothing.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingStopsAndPlayOnAwakeDecidesWhatEnablingDoes) {
    for (bool playOnAwake : {true, false}) {
        AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 1.0));
        s.SetPlayOnAwake(playOnAwake);
        s.Play();
        engine.StepFrames(10);
        s.gameObject().SetActive(false);
        EXPECT_FALSE(s.isPlaying());
        // Enabling never resumes: with play-on-awake the clip starts again from 0, not from the 10
        // frames already played, and without it the source stays stopped.
        s.gameObject().SetActive(true);
        EXPECT_EQ(s.isPlaying(), playOnAwake);
        EXPECT_DOUBLE_EQ(s.time(), 0.0);
        engine.DestroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsASourceThatWakesWithAClip) {
    auto clip = AudioClip::CreateSilent("tone", 1.0);
    GameObject& obj = engine.CreateObject("built");
    AudioSource* source = nullptr;
    {
        // The batch puts off waking until its scope closes, so the clip is in place by then.
        // Play-on-awake is not set here, so it must be on by default.
        Engine::BuildBatch batch(engine);
        source = &obj.AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ASourceMadeInsideABuildBatchCanPlayBeforeItWakes) {
    AudioSource* source = nullptr;
    {
        Engine::BuildBatch batch(engine);
        source = &engine.CreateObject("built").AddComponent<AudioSource>();
        // Switched off so that only the Play call below can be the reason the source is playing
        // afterwards.
        source->SetPlayOnAwake(false);
        source->SetClip(AudioClip::CreateSilent("tone", 0.5));
        source->Play();
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilStopped(*source), 30);
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceDoesNotPlay) {
    for (bool disableComponent : {false, true}) {
        // A new capture each round, so the warning from the first case cannot satisfy the second.
        LogCapture log;
        AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 1.0));
        if (disableComponent) {
            s.SetEnabled(false);
        } else {
            s.gameObject().SetActive(false);
        }
        s.Play();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(log.Contains("inactive"));
        EXPECT_EQ(audio.busyChannelCount(), 0);
        engine.DestroyImmediate(s.gameObject());
    }
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteKeepsTheClockRunning) {
    AudioSource& s = MakeSource(AudioClip::CreateSilent("tone", 0.5));
    struct Case {
        float set;
        float read;
    };
    // Volume is held to the range 0 to 1: -1 reads back as 0 and 3 as 1.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{3.0f, 1.0f}}) {
        s.SetVolume(c.set);
        EXPECT_FLOAT_EQ(s.volume(), c.read);
    }
    s.SetMute(true);
    s.Play();
    EXPECT_TRUE(s.mute());
    EXPECT_EQ(FramesUntilStopped(s), 30);
}

// Pausing keeps a channel; running out, stopping or destroying the object gives it back. The count
// goes 3, then 2 when a ends after 15 frames, 1 when b is destroyed, and 0 when c stops.
TEST_F(AudioSourceTest, ChannelsAreHeldWhilePlayingAndFreedWhenDoneOrGone) {
    auto clip = AudioClip::CreateSilent("tone", 0.25);
    AudioSource& a = MakeSource(clip);
    AudioSource& b = MakeSource(clip, true);
    AudioSource& c = MakeSource(clip);
    a.Play();
    b.Play();
    c.Play();
    c.Pause();
    EXPECT_EQ(audio.busyChannelCount(), 3);
    engine.StepFrames(15);  // a ran out; the paused and the looping ones hold on
    EXPECT_EQ(audio.busyChannelCount(), 2);
    engine.Destroy(b.gameObject());
    // Destroy is given a frame to take effect before the count is read.
    engine.StepFrames(1);
    EXPECT_EQ(audio.busyChannelCount(), 1);
    c.Stop();
    EXPECT_EQ(audio.busyChannelCount(), 0);
}

// No AudioSystem exists here, so the source has to keep time from the engine's frames alone: still
// playing after 29, stopped at 30.
TEST(AudioSourceWithoutSystemTest, KeepsTheSameTimingSilently) {
    Engine engine;
    AudioSource& s = engine.CreateObject("source").AddComponent<AudioSource>();
    s.SetClip(AudioClip::CreateSilent("tone", 0.5));
    s.Play();
    engine.StepFrames(29);
    EXPECT_TRUE(s.isPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioClip::Load("Audio/anything"), nullptr);
}

}  // namespace
}  // namespace engine::test
