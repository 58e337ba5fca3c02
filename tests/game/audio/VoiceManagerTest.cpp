/*
 * Steps a voice player frame by frame and checks which line its audio source holds, when each line
 * starts and when a list counts as finished. A list is a chain: starting a line leaves a step
 * pending for one clip length later, and that step moves a position on and starts the next line or
 * finishes. The position belongs to the player and not to the list, so overlapping, stopped and
 * broken lists affect where the next one begins. An observer added by the fixture journals each
 * started line with its frame, and most timings below are sums of clip lengths in frames.
 */
#include "game/audio/VoiceManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "tests/game/audio/GameAudioTest.h"

namespace {

// Voice clips of the fixture: "59" 30 frames, "60" 15, "61" 60, "2" 30, "牙齿生病了就要去牙医诊所" 45.
constexpr const char* kLong = "牙齿生病了就要去牙医诊所";

class VoiceManagerTest : public GameAudioTest {
protected:
    // Loads a scene holding the player and steps one frame before touching it. The observer goes
    // on last and subtracts `origin`, so the journal holds frames relative to the latest
    // StartCounting.
    VoiceManagerTest() {
        engine.RegisterScene("Entrance", [](engine::Scene& s) {
            engine::GameObject& obj = s.CreateObject("VoiceManager");
            obj.AddComponent<engine::AudioSource>();
            obj.AddComponent<VoiceManager>();
        });
        engine.LoadSceneNow("Entrance");
        engine.StepFrames(1);
        voices().AddVoiceObserver([this](const std::string& name) {
            started.emplace_back(name, engine.time().frameCount - origin);
        });
    }

    static VoiceManager& voices() { return *VoiceManager::Instance; }
    engine::AudioSource& source() { return *voices().gameObject().GetComponent<engine::AudioSource>(); }
    /// Counts frames from here on: the frame a line starts in is reported relative to this one.
    void StartCounting() { origin = engine.time().frameCount; }
    /// Steps to `frame` frames after StartCounting.
    void StepTo(long long frame) {
        // Advances only by what is left to go, so targets within a test must rise: after
        // StepTo(29), StepTo(30) runs a single frame.
        engine.StepFrames(static_cast<int>(frame - (engine.time().frameCount - origin)));
    }

    using Started = std::vector<std::pair<std::string, long long>>;
    Started started;
    long long origin = 0;
};

// The starts add up from the clip lengths: "59" at 0, "60" at 0 + 30 = 30, "61" at 30 + 15 = 45,
// and the finish at 45 + 60 = 105. Each boundary is checked one frame early and then on the frame
// itself.
TEST_F(VoiceManagerTest, AListPlaysBackToBackOnGameTimeThenFinishesAndGoesIdle) {
    StartCounting();
    voices().PlayVoices({"59", "60", "61"});
    EXPECT_EQ(ClipName(&source()), "59");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FALSE(voices().IsFinishEffect);

    StepTo(29);
    EXPECT_EQ(ClipName(&source()), "59");
    StepTo(30);
    EXPECT_EQ(ClipName(&source()), "60");
    StepTo(44);
    EXPECT_EQ(ClipName(&source()), "60");
    StepTo(45);
    EXPECT_EQ(ClipName(&source()), "61");
    StepTo(104);
    EXPECT_FALSE(voices().IsFinishEffect);
    EXPECT_TRUE(source().isPlaying());
    StepTo(105);
    EXPECT_TRUE(voices().IsFinishEffect);
    // 1000 is the position of an idle player after a finish or a stop; a player that has not yet
    // run a list is at 0.
    EXPECT_EQ(voices().index(), 1000);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().clip(), nullptr);
    EXPECT_EQ(started, (Started{{"59", 0}, {"60", 30}, {"61", 45}}));
    EXPECT_EQ(voices().routineCount(), 0);
}

TEST_F(VoiceManagerTest, AListWaitsBetweenLinesWhileTheTimeScaleIsZero) {
    StartCounting();
    voices().PlayVoices({"60", "59"});
    StepTo(10);
    engine.SetTimeScale(0);
    // The step after "60" is due after 15 frames of game time. Ten have passed and the 190 frames
    // at scale zero add none, so five more are needed and "59" starts at 205. The sound does not
    // follow the time scale, so it ends during the wait.
    StepTo(200);
    EXPECT_EQ(ClipName(&source()), "60");
    EXPECT_FALSE(source().isPlaying()) << "the line itself played to its end";
    engine.SetTimeScale(1);
    StepTo(204);
    EXPECT_EQ(ClipName(&source()), "60");
    StepTo(205);
    EXPECT_EQ(ClipName(&source()), "59");
}

TEST_F(VoiceManagerTest, AListOfOneSetsTheFinishFlagOneClipLengthAfterItStarts) {
    StartCounting();
    voices().PlayVoices(std::vector<std::string>{"2"});
    StepTo(29);
    EXPECT_FALSE(voices().IsFinishEffect);
    StepTo(30);
    EXPECT_TRUE(voices().IsFinishEffect);
    EXPECT_EQ(voices().index(), 1000);

    // From idle the next list starts at its first line and clears the flag.
    voices().PlayVoices({"61", "59"});
    EXPECT_EQ(ClipName(&source()), "61");
    EXPECT_FALSE(voices().IsFinishEffect);
}

TEST_F(VoiceManagerTest, AnEmptyListDoesNothing) {
    // Both flag values are tried, so that an empty list which set the flag or cleared it would be
    // caught. The position also stays at 0 and does not become 1000.
    for (bool flag : {false, true}) {
        voices().IsFinishEffect = flag;
        voices().PlayVoices(std::vector<std::string>{});
        voices().PlayVoices({});
        EXPECT_EQ(voices().IsFinishEffect, flag);
        EXPECT_EQ(voices().index(), 0);
        EXPECT_FALSE(source().isPlaying());
    }
    EXPECT_TRUE(started.empty());
}

TEST_F(VoiceManagerTest, StopDelayCallVoicesSilencesAListAtOnceAndTheNextStartsAtItsFirstLine) {
    StartCounting();
    voices().PlayVoices({"59", "60", "61"});
    // Frame 35 falls inside "60", which began at 30, so two lines have started and the step due at
    // 45 is the one that must be cancelled.
    StepTo(35);
    voices().StopDelayCallVoices();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().clip(), nullptr);
    EXPECT_EQ(voices().index(), 1000);
    StepTo(300);
    EXPECT_EQ(started.size(), 2u) << "no step was left pending";
    // A stopped list goes idle like a finished one but does not raise the finish flag, so the flag
    // tells the two apart.
    EXPECT_FALSE(voices().IsFinishEffect);

    voices().PlayVoices({"2", "59"});
    EXPECT_EQ(ClipName(&source()), "2");
}

TEST_F(VoiceManagerTest, ALineWithNoClipEndsTheListThereWithoutFinishing) {
    StartCounting();
    // The step at frame 30 moves the position to 1 and finds no clip there. It schedules nothing
    // further, so neither "61" nor the finish is reached and the position stays at 1.
    voices().PlayVoices({"59", "没有这句", "61"});
    StepTo(300);
    EXPECT_EQ(started, (Started{{"59", 0}}));
    EXPECT_FALSE(voices().IsFinishEffect);
    EXPECT_EQ(voices().index(), 1);
    EXPECT_FALSE(source().isPlaying());

    // Stuck at that position: the next list goes on from there.
    voices().PlayVoices({"2", "60"});
    EXPECT_EQ(ClipName(&source()), "60");
}

TEST_F(VoiceManagerTest, AListStartedDuringAnotherGoesOnFromTheSharedPosition) {
    StartCounting();
    voices().PlayVoices({"59", "60", "61"});
    StepTo(30);  // the first list is at its second line, "60" (15 frames)
    // The position is 1 here, so the second list skips "2" and starts at kLong, whose step is due
    // at 30 + 45 = 75. The first list's step at 45 moves the position to 2 and plays "61"; the
    // step at 75 moves it to 3, past the end of the second list. The finish thus comes before "61"
    // would have run out at 105.
    voices().PlayVoices({"2", kLong, "61"});
    EXPECT_EQ(ClipName(&source()), kLong);
    // The first list's step still fires after "60" and plays its third line; the second list's step then
    // runs past the end of its list, finishes and cancels what is pending.
    StepTo(300);
    EXPECT_EQ(started, (Started{{"59", 0}, {"60", 30}, {kLong, 30}, {"61", 45}}));
    EXPECT_TRUE(voices().IsFinishEffect);
    EXPECT_EQ(voices().index(), 1000);
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(VoiceManagerTest, TheOneLineFormPlaysAtOnceAndLeavesTheListAlone) {
    // A name with no clip gives null, so a caller can tell that nothing was started.
    EXPECT_EQ(voices().PlayVoices(std::string("没有这句")), nullptr);
    std::shared_ptr<const engine::AudioClip> clip = voices().PlayVoices(std::string(kLong));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), kLong);
    EXPECT_DOUBLE_EQ(clip->length(), 0.75);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(voices().index(), 0);
    EXPECT_FALSE(voices().IsFinishEffect);

    StartCounting();
    voices().PlayVoices({"59", "60"});
    StepTo(10);
    // Started at frame 10, "2" would last until 40, but the step left by "59" is still due at 30
    // and cuts it off.
    voices().PlayVoices("2");
    EXPECT_EQ(ClipName(&source()), "2");
    EXPECT_EQ(voices().index(), 0);
    StepTo(30);
    EXPECT_EQ(ClipName(&source()), "60") << "the pending step replaces it";
}

TEST_F(VoiceManagerTest, StopVoiceSilencesTheLineButThePendingStepStillFires) {
    StartCounting();
    voices().PlayVoices({"59", "60"});
    StepTo(10);
    // Unlike StopDelayCallVoices, this clears only the source. The step due at 30 survives and the
    // list resumes with its second line.
    voices().StopVoice();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().clip(), nullptr);
    StepTo(30);
    EXPECT_EQ(ClipName(&source()), "60");
    EXPECT_TRUE(source().isPlaying());
}

TEST_F(VoiceManagerTest, TheMuteStateIsItsOwnAndTheAudioManagerVoiceSwitchLeavesItAlone) {
    voices().PlayVoices({"61"});
    voices().ChangeVoiceMuteState(true);
    EXPECT_TRUE(source().mute());
    // The manager's voice switch is moved both ways, and neither move may change this source's
    // mute or volume.
    AudioManager::Instance().RecoverVoice();
    AudioManager::Instance().MuteVoice();
    EXPECT_TRUE(source().mute());
    EXPECT_FLOAT_EQ(source().volume(), 1.0f);
    // 30 frames is half of "61", so the line must still be running if muting left its timing
    // alone.
    engine.StepFrames(30);
    EXPECT_TRUE(source().isPlaying()) << "muted lines still play and keep their timing";
    voices().ChangeVoiceMuteState(false);
    EXPECT_FALSE(source().mute());
}

// The English reading plays only in an English run with the switch on; an English run without it is
// muted, and a line with no English reading falls back to the Mandarin one.
TEST_F(VoiceManagerTest, EnglishVoicesPlayTheEnglishReadingOnlyInAnEnglishRunWithTheSwitchOn) {
    struct Case {
        bool chinese;
        bool english;
        double length59;  // 0.5: the Mandarin clip, 1.0: the English reading
        bool muted;
    };
    // Only the last case reaches the one-second English clip. The third, an English run with the
    // switch off, still plays the Mandarin clip but with the source muted.
    const Case cases[] = {
        {true, false, 0.5, false},
        {true, true, 0.5, false},
        {false, false, 0.5, true},
        {false, true, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chinese " << c.chinese << ", english voices " << c.english);
        LanguageLocalization::IsChinese = c.chinese;
        VoiceManager::SetEnglishVoices(c.english);
        EXPECT_EQ(VoiceManager::EnglishVoicesOn(), c.english);
        EXPECT_EQ(engine.store().GetInt(VoiceManager::kEnglishVoicesKey, -1), c.english ? 1 : 0);
        EXPECT_EQ(source().mute(), c.muted);
        std::shared_ptr<const engine::AudioClip> clip = voices().PlayVoices(std::string("59"));
        ASSERT_NE(clip, nullptr);
        EXPECT_DOUBLE_EQ(clip->length(), c.length59);
        // "60" has no English reading, so its length is 0.25 in all four cases, including the one
        // that prefers English.
        clip = voices().PlayVoices(std::string("60"));
        ASSERT_NE(clip, nullptr);
        EXPECT_DOUBLE_EQ(clip->length(), 0.25);
        voices().StopDelayCallVoices();
    }
    // IsChinese is static and outlives this test's engine, so it is put back for the tests that
    // follow.
    LanguageLocalization::IsChinese = true;
    VoiceManager::SetEnglishVoices(false);
}

TEST_F(VoiceManagerTest, TheFirstCopyServesAcrossSceneLoadsAndLaterCopiesRemoveThemselves) {
    VoiceManager* first = VoiceManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().scene().persistent());
    StartCounting();
    first->PlayVoices({"61", "59"});
    // The reload builds the scene again and with it a second player. Within three frames that copy
    // is gone, while the first, living in the persistent scene, keeps its source, position and
    // pending step.
    engine.ReloadActiveScene();
    StepTo(3);
    EXPECT_EQ(VoiceManager::Instance.Get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<VoiceManager>().size(), 1u);
    EXPECT_TRUE(source().isPlaying());
    StepTo(60);
    EXPECT_EQ(ClipName(&source()), "59") << "the list went on through the load";
}

TEST_F(VoiceManagerTest, EveryClipOfTheVoicesFolderIsLoadedUnderItsName) {
    for (const Clip& c : kClips) {
        const std::string resource = c.resource;
        const std::string prefix = "Audio/Voices/";
        // A match at position 0 is a prefix test. The trailing slash in the prefix keeps out
        // "Audio/VoicesEnglish/59", and "Audio/Voice/2" does not match either.
        if (resource.rfind(prefix, 0) != 0) {
            continue;
        }
        std::shared_ptr<const engine::AudioClip> clip = voices().PlayVoices(resource.substr(prefix.size()));
        ASSERT_NE(clip, nullptr) << resource;
        EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
    }
    EXPECT_EQ(voices().PlayVoices(std::string("BGM3")), nullptr)
        << "other folders are not the voice player's";
}

TEST_F(VoiceManagerTest, ObserversHearEveryLineThatStartsWithoutChangingThePlayer) {
    int thrown = 0;
    // This observer throws on each call. The exception must end up in the log without stopping
    // playback or keeping the observer added after it from being told.
    voices().AddVoiceObserver([&thrown](const std::string&) {
        ++thrown;
        throw std::runtime_error("caption failed");
    });
    std::vector<std::string> late;
    const int lateId = voices().AddVoiceObserver([&late](const std::string& name) { late.push_back(name); });

    StartCounting();
    voices().PlayVoices({"60", "没有这句"});
    voices().PlayVoices(std::string("没有这句"));
    StepTo(15);
    // By frame 15 the list has reached its missing line, which no observer hears about. With
    // `late` removed before "2" plays, it has heard only "60", while the throwing observer has
    // been called twice.
    voices().RemoveVoiceObserver(lateId);
    voices().PlayVoices("2");
    StepTo(100);
    EXPECT_EQ(started, (Started{{"60", 0}, {"2", 15}}));
    EXPECT_EQ(late, (std::vector<std::string>{"60"}));
    EXPECT_EQ(thrown, 2);
    EXPECT_TRUE(log.Contains("caption failed"));
    EXPECT_EQ(voices().index(), 1);
}

}  // namespace
