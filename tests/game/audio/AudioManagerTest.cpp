/*
 * Pins down how AudioManager plays music, effects and voices, and how it keeps the volume of each
 * of these channels in the key-value store. A manager reads the stored volumes when it is created,
 * so tests that need a certain start fill the store before they first call manager(). Effects and
 * voices borrow sources from separate pools: an entry is busy while its object is active, and is
 * freed by a recycle timer, a stop call or, for loops, a scene change. Music has one source of its
 * own. Frames last 1/60 s, so clip lengths turn into frame counts: 0.25 s is 15 frames, 0.5 s is
 * 30 and 2 s is 120.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/data/SqliteStore.h"
#include "tests/game/audio/GameAudioTest.h"

namespace {

class AudioManagerTest : public GameAudioTest {
protected:
    // Instance() makes the manager if there is none, so the first call in a test is also the
    // moment of creation.
    AudioManager& manager() { return AudioManager::Instance(); }
    engine::KeyValueStore& store() { return engine.store(); }
    /// Drops the manager, as the end of a run would, so the next access makes a fresh one.
    void DropManager() { engine.DestroyImmediate(AudioManager::Instance().gameObject()); }
};

TEST_F(AudioManagerTest, FirstStartWritesTheDefaultsAndLeavesEverythingUnmuted) {
    // Makes sure the values read below were written by the manager and not left there beforehand.
    ASSERT_FALSE(store().HasKey("BGMVolume"));
    AudioManager& am = manager();
    // The fallback of -1 is no valid volume, so a missing key cannot pass for a stored one, not
    // even for a stored 0.
    EXPECT_FLOAT_EQ(store().GetFloat("BGMVolume", -1), 0.4f);
    EXPECT_FLOAT_EQ(store().GetFloat("EffectVolume", -1), 1.0f);
    EXPECT_FLOAT_EQ(store().GetFloat("VoiceVolume", -1), 1.0f);
    EXPECT_FALSE(am.IsMuteBGM());
    EXPECT_FALSE(am.IsMuteEffect());
    EXPECT_FALSE(am.IsMuteVoice());
    EXPECT_TRUE(am.gameObject().scene().persistent()) << "kept across scene loads";
}

TEST_F(AudioManagerTest, AStoredVolumeOtherThanTheDefaultStartsMutedAndUnmutingStoresTheDefault) {
    // One start of the manager with a given stored volume. For example, music stored at 0.25
    // differs from its default of 0.4, so it starts muted, the store is set to 0, and recovering
    // writes 0.4 and not the old 0.25.
    struct Case {
        const char* key;
        float stored;
        bool muted;
        float storedAfterStart;
        float storedAfterRecover;
    };
    const Case cases[] = {
        {"BGMVolume", 0.25f, true, 0.0f, 0.4f},    {"BGMVolume", 0.0f, true, 0.0f, 0.4f},
        {"BGMVolume", 0.4f, false, 0.4f, 0.4f},    {"EffectVolume", 0.5f, true, 0.0f, 1.0f},
        {"EffectVolume", 1.0f, false, 1.0f, 1.0f}, {"VoiceVolume", 0.0f, true, 0.0f, 1.0f},
        {"VoiceVolume", 1.5f, true, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        // With the other keys gone, the other two channels start at their defaults, unmuted. That
        // is why the sum of the three flags below must be exactly 1 or 0.
        store().DeleteAll();
        store().SetFloat(c.key, c.stored);
        // The manager has to be made after the store is filled, since it judges the stored volume
        // on creation.
        AudioManager& am = manager();
        const std::string key = c.key;
        const bool muted = key == "BGMVolume"      ? am.IsMuteBGM()
                           : key == "EffectVolume" ? am.IsMuteEffect()
                                                   : am.IsMuteVoice();
        EXPECT_EQ(muted, c.muted);
        EXPECT_EQ(am.IsMuteBGM() + am.IsMuteEffect() + am.IsMuteVoice(), c.muted ? 1 : 0);
        EXPECT_FLOAT_EQ(store().GetFloat(c.key, -1), c.storedAfterStart);
        // Recover is also called in the cases that start unmuted, where it must leave the default
        // in place.
        if (key == "BGMVolume") {
            am.RecoverBGM();
        } else if (key == "EffectVolume") {
            am.RecoverEffect();
        } else {
            am.RecoverVoice();
        }
        EXPECT_FLOAT_EQ(store().GetFloat(c.key, -1), c.storedAfterRecover);
        // Without this the next case would meet the same manager, which has already read its
        // volumes.
        DropManager();
    }
}

// Uses no fixture because it needs two engines, one after the other, on the same store file.
TEST(AudioManagerRestartTest, MuteSwitchesPersistThroughTheStoreFromOneRunToTheNext) {
    engine::test::TempDir dir;
    engine::test::WriteClip(dir.Path(), "Audio/Effect/按钮", 0.5);
    engine::EngineConfig config;
    config.assetDir = dir.Path();
    const auto storeFile = dir / "store.sqlite";
    {
        // The block ends the first run: the audio system and the engine are destroyed before the
        // second engine opens the file.
        engine::Engine engine(config);
        engine.SetStore(engine::SqliteStore::Open(storeFile));
        engine::AudioSystem audio(engine, engine::AudioBackendKind::Silent);
        AudioManager::Instance().OnClickEffect();
        AudioManager::Instance().OnClickBGM();
        EXPECT_TRUE(AudioManager::Instance().IsMuteEffect());
    }
    engine::Engine engine(config);
    engine.SetStore(engine::SqliteStore::Open(storeFile));
    engine::AudioSystem audio(engine, engine::AudioBackendKind::Silent);
    AudioManager& am = AudioManager::Instance();
    // Both channels were stored as 0, which is not their default, so the new manager starts them
    // muted. The voice was not touched and stays at its default.
    EXPECT_TRUE(am.IsMuteEffect());
    EXPECT_TRUE(am.IsMuteBGM());
    EXPECT_FALSE(am.IsMuteVoice());
    EXPECT_FLOAT_EQ(engine.store().GetFloat("EffectVolume", -1), 0.0f);
    // A muted channel still hands out a playing source, only at volume 0, so callers get no null
    // because of muting.
    engine::AudioSource* effect = am.PlayEffect("按钮", false);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
}

TEST_F(AudioManagerTest, MutingAChannelSilencesItsSourcesAndEveryLaterPlayReadsTheStoredZero) {
    AudioManager& am = manager();
    engine::AudioSource* music = am.PlayBGM("BGM3");
    engine::AudioSource* once = am.PlayEffect("长", false);
    engine::AudioSource* looped = am.PlayEffect("按钮", true);
    engine::AudioSource* voice = am.PlayVoice("2");
    // Muting has to reach sources that are already playing, looped or not, and leave the other two
    // channels as they were.
    am.MuteEffect();
    EXPECT_FLOAT_EQ(once->volume(), 0.0f);
    EXPECT_FLOAT_EQ(looped->volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_FLOAT_EQ(voice->volume(), 1.0f);
    EXPECT_FLOAT_EQ(store().GetFloat("EffectVolume", -1), 0.0f);
    // A source taken after muting must be silent too, as its volume comes from the store.
    EXPECT_FLOAT_EQ(am.PlayEffect("短", false)->volume(), 0.0f);

    am.MuteBGM();
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_FLOAT_EQ(am.PlayBGM("BGM1")->volume(), 0.0f);
    am.MuteVoice();
    EXPECT_FLOAT_EQ(voice->volume(), 0.0f);

    // Recovering raises the volume of sources that were silenced while they played.
    am.RecoverEffect();
    EXPECT_FLOAT_EQ(once->volume(), 1.0f);
    EXPECT_FLOAT_EQ(looped->volume(), 1.0f);
    am.RecoverBGM();
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_TRUE(music->isPlaying()) << "muting changes the volume only";
}

TEST_F(AudioManagerTest, MuteDoesNothingWhenAlreadyMutedAndRecoverAlwaysStoresTheDefault) {
    AudioManager& am = manager();
    am.MuteEffect();
    // 0.7 is a marker written behind the manager's back. If the second mute did its work again, it
    // would overwrite the marker with 0.
    store().SetFloat("EffectVolume", 0.7f);
    am.MuteEffect();
    EXPECT_FLOAT_EQ(store().GetFloat("EffectVolume", -1), 0.7f);
    am.RecoverEffect();
    // The same marker with the channel unmuted: here it must be overwritten, since recovering
    // stores the default whatever the state.
    store().SetFloat("EffectVolume", 0.7f);
    am.RecoverEffect();
    EXPECT_FLOAT_EQ(store().GetFloat("EffectVolume", -1), 1.0f);
}

TEST_F(AudioManagerTest, TogglesFlipTheirChannel) {
    AudioManager& am = manager();
    // From the unmuted start the first round of clicks mutes each channel, and the second brings
    // it back with its default volume stored.
    am.OnClickBGM();
    am.OnClickEffect();
    am.OnClickVoice();
    EXPECT_TRUE(am.IsMuteBGM() && am.IsMuteEffect() && am.IsMuteVoice());
    am.OnClickBGM();
    am.OnClickEffect();
    am.OnClickVoice();
    EXPECT_FALSE(am.IsMuteBGM() || am.IsMuteEffect() || am.IsMuteVoice());
    EXPECT_FLOAT_EQ(store().GetFloat("BGMVolume", -1), 0.4f);
}

TEST_F(AudioManagerTest, WithMuteVoiceForeverTheVoiceToggleAlwaysEndsMuted) {
    // The scene brings its own manager because the flag has to be set on the component; one made
    // by Instance() would not have it.
    engine.RegisterScene("Forever", [](engine::Scene& s) {
        s.CreateObject("AudioManager").AddComponent<AudioManager>().muteVoiceForever = true;
    });
    engine.LoadSceneNow("Forever");
    AudioManager& am = manager();
    EXPECT_TRUE(am.IsMuteVoice()) << "muted on creation";
    EXPECT_FLOAT_EQ(store().GetFloat("VoiceVolume", -1), 0.0f);
    // A plain toggle would unmute on the first and third click, so several clicks in a row are
    // tried.
    for (int click = 0; click < 3; ++click) {
        am.OnClickVoice();
        EXPECT_TRUE(am.IsMuteVoice()) << "click " << click;
        EXPECT_FLOAT_EQ(store().GetFloat("VoiceVolume", -1), 0.0f);
    }
    // A click that follows a recovery must end muted as well.
    am.RecoverVoice();
    am.OnClickVoice();
    EXPECT_TRUE(am.IsMuteVoice());
}

TEST_F(AudioManagerTest, OverlappingEffectsTakeTwoEntriesAndALaterOneReusesTheFirst) {
    AudioManager& am = manager();
    engine::AudioSource* first = am.PlayEffect("短", false);
    engine::AudioSource* second = am.PlayEffect("按钮", false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first entry is still busy when the second effect starts, so the pool has to grow.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->gameObject().name(), "短");
    EXPECT_TRUE(first->gameObject().scene().persistent());

    engine.StepFrames(15);  // the first is free again (0.25 s), the second still busy
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    // The search takes the first free entry, and the object is renamed after the clip it now
    // plays.
    EXPECT_EQ(am.PlayEffect("长", false), first);
    EXPECT_EQ(first->gameObject().name(), "长");
    EXPECT_TRUE(first->isPlaying());

    // 120 frames cover the 2 s clip, so both entries are free. Three plays without a frame between
    // then take the first, the second and a new third entry.
    engine.StepFrames(120);
    EXPECT_EQ(am.PlayEffect("短", false), first);
    EXPECT_EQ(am.PlayEffect("短", false), second);
    EXPECT_EQ(am.PlayEffect("短", false)->gameObject().name(), "短") << "a third, made when both were busy";
}

TEST_F(AudioManagerTest, PooledEffectsPlayOnAcrossSceneLoads) {
    engine.RegisterScene("Other", [](engine::Scene&) {});
    engine::AudioSource* effect = manager().PlayEffect("长", false);
    // The load is carried out while frames are stepped, so the effect is checked after two of
    // them.
    engine.LoadScene("Other");
    engine.StepFrames(2);
    // Tests that the source still exists before the raw pointer is used again.
    ASSERT_TRUE(engine::Weak<engine::AudioSource>(effect));
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(effect->gameObject().activeSelf());
}

// The pooled sources outlive every scene, so a looping effect that its scene never stopped (a replay or a
// return in the middle of a level) used to play on for the rest of the run. A scene's loops now stop when
// it goes, however it goes; other effects, and loops of the scene that comes, play on.
TEST_F(AudioManagerTest, ALoopingEffectOutlivesNoSceneChange) {
    engine.RegisterScene("Other", [](engine::Scene&) {});
    // A way of leaving the current scene; each must stop the loops that were started in it.
    struct Case {
        const char* leave;
        std::function<void()> go;
    };
    const Case cases[] = {
        {"another scene loads", [this] { engine.LoadScene("Other"); }},
        {"the scene reloads", [this] { engine.ReloadActiveScene(); }},
        {"the scene loads through a background load", [this] { engine.LoadSceneAsync("Other"); }},
    };
    AudioManager& am = manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        // Gives each case a scene of its own to leave, and in the reload case the one that is
        // loaded again.
        engine.LoadSceneNow("Empty");
        engine::AudioSource* loop = am.PlayEffect("短", true);
        engine::AudioSource* once = am.PlayEffect("长", false);
        // The first two entries are busy, so this loop takes a third. Stopping it and playing a
        // one-shot on the same entry checks that the scene change does not stop an entry just
        // because a loop once used it.
        engine::AudioSource* stoppedEarly = am.PlayEffect("按钮", true);
        EXPECT_TRUE(am.StopEffect("按钮"));
        engine::AudioSource* reused = am.PlayEffect("按钮", false);  // the stopped loop's entry
        ASSERT_EQ(reused, stoppedEarly);
        // Drops earlier messages, so the checks below see only what the scene change logs.
        log.Clear();

        c.go();
        engine.StepFrames(1);
        EXPECT_FALSE(loop->isPlaying());
        EXPECT_FALSE(loop->gameObject().activeSelf()) << "its source is free again";
        // The message names the loop that was stopped. None may appear for the loop that had
        // already been stopped by hand.
        EXPECT_TRUE(log.Contains("停止循环音效短"));
        EXPECT_FALSE(log.Contains("停止循环音效按钮"));
        EXPECT_TRUE(once->isPlaying());
        EXPECT_TRUE(reused->isPlaying()) << "a loop stopped in time leaves its entry's next use alone";

        // A loop of the scene that came plays until that scene goes in turn.
        engine::AudioSource* next = am.PlayEffect("短", true);
        // The freed entry is the first in the pool, so the new loop gets it back.
        EXPECT_EQ(next, loop);
        // Half a second is two lengths of the 0.25 s clip, so the source is still playing only if
        // it loops.
        engine.StepFrames(30);
        EXPECT_TRUE(next->isPlaying());
        engine.LoadScene("Empty");
        engine.StepFrames(1);
        EXPECT_FALSE(next->isPlaying());
        // The one-shots may still hold their entries; freeing them lets the next case find the
        // pool in the same order.
        am.StopAllEffectAndVoice();
    }
}

TEST_F(AudioManagerTest, TheRecycleTimerCountsGameTimeWhileTheSoundGoesOn) {
    engine::AudioSource* s = manager().PlayEffect("按钮", false);  // 0.5 s
    // With game time stopped, 60 frames are one real second: enough to end the 0.5 s sound, while
    // the recycle timer has not moved.
    engine.SetTimeScale(0);
    engine.StepFrames(60);
    EXPECT_FALSE(s->isPlaying()) << "the sound itself ran out on unscaled time";
    EXPECT_TRUE(s->gameObject().activeSelf()) << "still busy: no game time passed";
    engine.SetTimeScale(1);
    // The timer still needs its full 30 frames of game time: after 29 the entry is busy, and one
    // more frees it.
    engine.StepFrames(29);
    EXPECT_TRUE(s->gameObject().activeSelf());
    engine.StepFrames(1);
    EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(AudioManagerTest, ALoopingEffectHoldsItsSourceUntilStopEffectNamesIt) {
    AudioManager& am = manager();
    engine::AudioSource* looped = am.PlayEffect("短", true);
    // Five seconds are 20 lengths of the clip. No recycle timer may free a looping entry, so a
    // later effect must get another source.
    engine.StepFrames(300);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_TRUE(looped->gameObject().activeSelf());
    EXPECT_NE(am.PlayEffect("按钮", false), looped);
    // Stopping ends the sound and also frees the entry, with no timer involved.
    EXPECT_TRUE(am.StopEffect("短"));
    EXPECT_FALSE(looped->isPlaying());
    EXPECT_FALSE(looped->gameObject().activeSelf());
}

TEST_F(AudioManagerTest, StopEffectMatchesTheFirstEntryOfThatName) {
    AudioManager& am = manager();
    // Two loops of the same name fill two entries, and their order in the pool decides which one a
    // stop finds.
    engine::AudioSource* earlier = am.PlayEffect("长", true);
    engine::AudioSource* later = am.PlayEffect("长", true);
    engine::AudioSource* other = am.PlayEffect("按钮", true);

    // An unknown name gives false and must leave the playing loops alone.
    EXPECT_FALSE(am.StopEffect("没有这个"));
    for (engine::AudioSource* s : {earlier, later, other}) {
        EXPECT_TRUE(s->isPlaying() && s->gameObject().activeSelf()) << "nothing changed";
    }

    EXPECT_TRUE(am.StopEffect("长"));
    EXPECT_FALSE(earlier->gameObject().activeSelf());
    EXPECT_TRUE(later->isPlaying());
    EXPECT_TRUE(other->isPlaying());

    // The entry is matched whether it still plays or not: the stopped one is found again, the later copy
    // plays on.
    EXPECT_TRUE(am.StopEffect("长"));
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(AudioManagerTest, ARecycleTimerFreesItsEntryEvenAfterAStopAndAReuse) {
    AudioManager& am = manager();
    engine::AudioSource* s = am.PlayEffect("按钮", false);  // its timer falls due after 30 frames
    // Stopping at frame 6 does not cancel the timer of the first play, which still falls due at
    // frame 30.
    engine.StepFrames(6);
    EXPECT_TRUE(am.StopEffect("按钮"));
    EXPECT_EQ(am.PlayEffect("长", false), s);  // 2 s, on the same entry
    // 6 + 23 = 29 frames have passed, one short of the old timer. The next frame frees the entry,
    // though its 2 s clip has played for just 24 frames.
    engine.StepFrames(23);
    EXPECT_TRUE(s->isPlaying());
    engine.StepFrames(1);
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioManagerTest, TheCacheIsKeyedByTheBareNameWhicheverChannelAsks) {
    AudioManager& am = manager();
    // The order matters: the music is asked for first, so its clip is the one cached under
    // "Shared". The effect then gets that clip, as the length of 1 s and the resource path show.
    ASSERT_NE(am.PlayBGM("Shared"), nullptr);  // Audio/BGM/Shared lasts 1 s, Audio/Effect/Shared 0.25 s
    engine::AudioSource* effect = am.PlayEffect("Shared", false);
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->clip()->length(), 1.0);
    EXPECT_EQ(effect->clip()->resourcePath(), "Audio/BGM/Shared");
}

TEST_F(AudioManagerTest, AMissingClipLogsItsNamePlaysNothingAndIsLookedForAgain) {
    AudioManager& am = manager();
    EXPECT_EQ(am.PlayEffect("新音效", false), nullptr);
    EXPECT_EQ(am.PlayBGM("新音乐"), nullptr);
    EXPECT_EQ(am.PlayVoice("新语音"), nullptr);
    // A name that climbs out of the asset folder is answered like any missing clip: null and a log
    // line.
    EXPECT_EQ(am.PlayEffect("../../../etc/passwd", false), nullptr);
    EXPECT_TRUE(log.Contains("找不到音频文件新音效"));
    EXPECT_TRUE(log.Contains("找不到音频文件新音乐"));
    EXPECT_TRUE(log.Contains("找不到音频文件新语音"));
    EXPECT_TRUE(log.Contains("找不到音频文件../../../etc/passwd"));
    // A failed play must not leave an object named after the clip or a busy audio channel behind.
    EXPECT_EQ(engine.Find("新音效"), nullptr);
    EXPECT_EQ(engine.Find("新音乐"), nullptr);
    EXPECT_EQ(audio.busyChannelCount(), 0);

    // A failure is not cached: the second try looks again and logs again, hence a count of 2.
    EXPECT_EQ(am.PlayEffect("新音效", false), nullptr);
    EXPECT_EQ(log.Count("找不到音频文件新音效"), 2u);
    // Once the file exists, the same name plays without a new manager.
    engine::test::WriteClip(assets.Path(), "Audio/Effect/新音效", 0.25);
    engine::AudioSource* s = am.PlayEffect("新音效", false);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioManagerTest, MusicPlaysOnOneObjectLoopingFromTheStartAndSurvivesSceneLoads) {
    engine.RegisterScene("Other", [](engine::Scene&) {});
    AudioManager& am = manager();
    engine::AudioSource* music = am.PlayBGM("BGM3");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name(), "BGM3");
    EXPECT_TRUE(music->loop());
    EXPECT_FALSE(music->playOnAwake());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    // 90 frames are 1.5 s.
    engine.StepFrames(90);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 0.4);

    // No frame is stepped between the call and the check, so the time must be exactly 0. Other
    // music reuses the same source and only renames its object.
    EXPECT_EQ(am.PlayBGM("BGM3"), music);
    EXPECT_DOUBLE_EQ(music->time(), 0.0) << "the same music starts again";
    EXPECT_EQ(am.PlayBGM("BGM1"), music);
    EXPECT_EQ(music->gameObject().name(), "BGM1");

    engine.LoadScene("Other");
    engine.StepFrames(2);
    ASSERT_TRUE(engine::Weak<engine::AudioSource>(music));
    EXPECT_TRUE(music->isPlaying());

    // The music object can be destroyed from outside. The next play must notice this and provide a
    // working source; the old pointer is not used after this line.
    engine.DestroyImmediate(music->gameObject());
    engine::AudioSource* again = am.PlayBGM("BGM3");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPlaying());
}

TEST_F(AudioManagerTest, VoiceClipsUseTheirOwnPoolAndVolume) {
    AudioManager& am = manager();
    // Changed after the manager was made, and without muting, so the zero volume below can only
    // come from the store at the time of the play.
    store().SetFloat("VoiceVolume", 0.0f);  // read by every play
    engine::AudioSource* voice = am.PlayVoice("2");
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->volume(), 0.0f);
    EXPECT_FALSE(voice->loop());
    // The voice named "2" is playing, but StopEffect searches the effect pool alone.
    EXPECT_FALSE(am.StopEffect("2")) << "effects and voices are apart";
    engine::AudioSource* effect = am.PlayEffect("按钮", false);
    EXPECT_NE(effect, voice);
    // After half a second the voice's own timer has freed its entry, and the next voice reuses it.
    engine.StepFrames(30);
    EXPECT_FALSE(voice->gameObject().activeSelf());
    EXPECT_EQ(am.PlayVoice("2"), voice);
}

TEST_F(AudioManagerTest, StopAllEffectAndVoiceFreesEveryPooledSource) {
    AudioManager& am = manager();
    engine::AudioSource* music = am.PlayBGM("BGM3");
    // One of each kind: a looping effect without a timer, a one-shot whose timer is still running,
    // and a voice from the other pool.
    engine::AudioSource* sources[] = {am.PlayEffect("长", true), am.PlayEffect("按钮", false),
                                      am.PlayVoice("2")};
    am.StopAllEffectAndVoice();
    for (engine::AudioSource* s : sources) {
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(s->gameObject().activeSelf());
    }
    // Music is no pooled source and must play on.
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, ASecondCopyArrivingWithAReloadedSceneRemovesItself) {
    // Each load of this scene creates another manager, while the first one lives on across loads.
    engine.RegisterScene(
        "Level", [](engine::Scene& s) { s.CreateObject("AudioManager").AddComponent<AudioManager>(); });
    engine.LoadSceneNow("Level");
    AudioManager& first = manager();
    // The clip lasts 120 frames and the two reloads step only 4, so it must still be playing at
    // the end.
    engine::AudioSource* effect = first.PlayEffect("长", false);
    first.MuteBGM();

    for (int reload = 0; reload < 2; ++reload) {
        engine.ReloadActiveScene();
        // Gives the reload and the removal of the extra copy time to take place before the
        // managers are counted.
        engine.StepFrames(2);
        EXPECT_EQ(&manager(), &first);
        EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u);
    }
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(first.IsMuteBGM());
    // The surviving manager must still be able to play, not merely exist.
    EXPECT_EQ(first.PlayEffect("按钮", false)->gameObject().name(), "按钮");
}

}  // namespace
