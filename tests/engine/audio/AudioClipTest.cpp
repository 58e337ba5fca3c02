/*
 * Covers how clips are found, measured and cached, and how AudioSystem plays them on its silent
 * and SDL back ends. The clip tests write files into a temporary asset folder, then call Load or
 * LoadAll with a path relative to it and without an extension. The system tests put AudioSource
 * components on engine objects and step frames, comparing the sources with the system's busy
 * channels and, for SDL, with the mixer's own counts.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/data/TempDir.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A committed Ogg Vorbis clip: 2000 samples at 8000 Hz, 0.25 s.
const fs::path kToneOgg = fs::path(__FILE__).parent_path() / "data" / "tone.ogg";

EngineConfig ConfigFor(const TempDir& assets) {
    EngineConfig config;
    config.assetDir = assets.Path();
    return config;
}

// Declaration order matters: the engine takes its asset folder from `assets`, and the audio system
// needs the engine. `log` comes last, so it captures only what the test itself causes.
class AudioClipTest : public ::testing::Test {
protected:
    TempDir assets;
    Engine engine{ConfigFor(assets)};
    AudioSystem audio{engine, AudioBackendKind::Silent};
    LogCapture log;
};

// Length is samples divided by the file's own rate: 11025 / 22050 = 0.5 s. The single sample at
// 8000 Hz lasts 0.000125 s, so rounding to whole milliseconds would fail.
TEST_F(AudioClipTest, LengthComesFromTheFileAtItsOwnRate) {
    struct Case {
        std::uint32_t samples;
        std::uint32_t rate;
        double seconds;
    };
    const Case cases[] = {
        {8000, 8000, 1.0},   {4000, 8000, 0.5},   {11025, 22050, 0.5},
        {1, 8000, 0.000125}, {48000, 48000, 1.0}, {7, 11025, 7.0 / 11025},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, since clips are cached by path and a reused name could return
        // the previous clip.
        const std::string resource = "Audio/clip" + std::to_string(n++);
        WriteWav(assets / (resource + ".wav"), c.samples, c.rate);
        std::shared_ptr<const AudioClip> clip = AudioClip::Load(resource);
        ASSERT_NE(clip, nullptr) << resource;
        EXPECT_DOUBLE_EQ(clip->length(), c.seconds) << c.samples << " at " << c.rate;
    }
}

TEST_F(AudioClipTest, OggComesBeforeWavAndTheNameIsTheFilesOwn) {
    // copy_file does not create folders, so this must come first.
    fs::create_directories(assets / "Audio/Effect");
    fs::copy_file(kToneOgg, assets / "Audio/Effect/按钮.ogg");
    WriteClip(assets.Path(), "Audio/Effect/按钮", 1.0);
    std::shared_ptr<const AudioClip> clip = AudioClip::Load("Audio/Effect/按钮");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "按钮");
    EXPECT_EQ(clip->resourcePath(), "Audio/Effect/按钮");
    // The two files differ in length, 0.25 s for the Ogg and 1.0 s for the WAV, so the length
    // tells which was loaded.
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
}

TEST_F(AudioClipTest, ClipsAreCachedByPathAndAMissingOneIsLookedForAgain) {
    EXPECT_EQ(AudioClip::Load("Audio/later"), nullptr);
    // The failed lookup above must not be remembered, or this file would never be found.
    WriteClip(assets.Path(), "Audio/later", 0.5);
    std::shared_ptr<const AudioClip> clip = AudioClip::Load("Audio/later");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/later"), clip);
    // The same file name in another folder is another clip: the cache goes by the whole path.
    WriteClip(assets.Path(), "Audio/Other/later", 0.5);
    EXPECT_NE(AudioClip::Load("Audio/Other/later"), clip);
}

TEST_F(AudioClipTest, PathsThatLeaveTheAssetFolderAreRefused) {
    WriteClip(assets.Path(), "inside", 0.5);
    WriteClip(assets / "Audio", "x", 0.5);
    for (const char* path : {"../inside", "Audio/../../inside", "/etc/passwd", "Audio\\..\\x", "C:/x", ""}) {
        // A missing file gives nullptr as well, so the message is what shows a refusal. Clearing
        // the log keeps the message for one path from passing the next.
        log.Clear();
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("leaves the asset folder")) << path;
    }
    EXPECT_TRUE(AudioClip::LoadAll("../").empty());
}

TEST_F(AudioClipTest, AFileThatCannotBeDecodedIsMissingWithAWarning) {
    fs::create_directories(assets / "Audio");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(assets / "Audio/broken.wav") << "not a sound";
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    EXPECT_TRUE(log.Contains("cannot decode"));
}

// Only clips directly in the folder count: Deeper/99 and notes.txt stay out. A name present as
// both WAV and Ogg is listed once.
TEST_F(AudioClipTest, LoadAllTakesEveryClipOfTheFolderSortedByName) {
    WriteClip(assets.Path(), "Audio/Voices/59", 0.5);
    WriteClip(assets.Path(), "Audio/Voices/2", 0.25);
    WriteClip(assets.Path(), "Audio/Voices/牙齿生病了就要去牙医诊所", 0.75);
    fs::copy_file(kToneOgg, assets / "Audio/Voices/2.ogg");  // the same name twice: one clip, the ogg
    WriteClip(assets.Path(), "Audio/Voices/Deeper/99", 0.5);
    std::ofstream(assets / "Audio/Voices/notes.txt") << "not a clip";

    std::vector<std::string> names;
    std::vector<double> lengths;
    for (const auto& clip : AudioClip::LoadAll("Audio/Voices")) {
        names.push_back(clip->name());
        lengths.push_back(clip->length());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"2", "59", "牙齿生病了就要去牙医诊所"}));
    EXPECT_EQ(lengths, (std::vector<double>{0.25, 0.5, 0.75}));
    // A trailing slash changes nothing, and LoadAll shares its clips with Load: both give the same
    // pointer.
    EXPECT_EQ(AudioClip::LoadAll("Audio/Voices/")[0], AudioClip::Load("Audio/Voices/2"));
    EXPECT_TRUE(AudioClip::LoadAll("Audio/Nowhere").empty());
}

/// Sets an environment variable for the life of the guard.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the setenv below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Not copied, so the name must outlive the guard; the callers pass string literals.
    const char* name_;
    // Empty when the variable was not set, which differs from set to an empty string: the
    // destructor then unsets it.
    std::optional<std::string> old_;
};

TEST(AudioSystemFallbackTest, WithNoSoundDeviceItWarnsOnceAndPlaysSilentlyWithTheSameLengths) {
    TempDir assets;
    WriteClip(assets.Path(), "Audio/tone", 0.5);
    // Must be set before the audio system is built, since its constructor picks the back end.
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Engine engine{ConfigFor(assets)};
    AudioSystem audio(engine, AudioBackendKind::Sdl);
    EXPECT_EQ(audio.backend(), AudioBackendKind::Silent);
    EXPECT_TRUE(audio.canDecode());

    std::shared_ptr<const AudioClip> clip = AudioClip::Load("Audio/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    for (int i = 0; i < 3; ++i) {
        AudioSource& s = engine.CreateObject("source").AddComponent<AudioSource>();
        s.SetClip(clip);
        s.Play();
        // 30 frames at 60 per second are the clip's 0.5 s.
        engine.StepFrames(30);
        EXPECT_FALSE(s.isPlaying());
    }
    // Three sources played, yet the warning came once.
    EXPECT_EQ(log.Count("no sound device"), 1u);
}

// SDL's dummy driver stands in for a sound card: the Sdl back end then decodes samples and mixes them.
TEST(AudioSystemSdlTest, EveryPlayingSourceHasAMixerChannelUntilTheClockEndsIt) {
    TempDir assets;
    // Long enough that the device, which plays in real time, cannot finish a clip while the test runs.
    WriteClip(assets.Path(), "Audio/tone", 5.0);
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    Engine engine{ConfigFor(assets)};
    AudioSystem audio(engine, AudioBackendKind::Sdl);
    ASSERT_EQ(audio.backend(), AudioBackendKind::Sdl);
    std::shared_ptr<const AudioClip> clip = AudioClip::Load("Audio/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 5.0);

    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {  // more than the mixer's first 8 channels
        AudioSource& s = engine.CreateObject("source").AddComponent<AudioSource>();
        s.SetClip(clip);
        // Only source 0 loops, so it alone outlasts the clock below without being paused.
        s.SetLoop(i == 0);
        s.Play();
        sources.push_back(&s);
    }
    EXPECT_EQ(Mix_Playing(-1), 12);
    sources[1]->Stop();
    sources[2]->Pause();
    // Mix_Playing counts paused channels too: 12 less the stopped one is 11, and the paused one is
    // still among them.
    EXPECT_EQ(Mix_Playing(-1), 11);
    EXPECT_EQ(Mix_Paused(-1), 1);
    // 300 frames are 5.0 s, the clip's length. The nine running sources, 3 to 11, end; the looping
    // source 0 and the paused source 2 keep their channels.
    engine.StepFrames(300);  // the clock ends the non-looping ones, whatever the device has played
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(audio.busyChannelCount(), 2);
    engine.Destroy(sources[0]->gameObject());
    sources[2]->Stop();
    engine.StepFrames(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The source outlives the first system and is then used with a second. It must not carry a channel
// over from the old system to the new one.
TEST(AudioSystemTest, OneAtATimeIsCurrentAndItsFrameHookGoesWithIt) {
    Engine engine;
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    auto clip = AudioClip::CreateSilent("tone", 0.25);
    AudioSource& s = engine.CreateObject("source").AddComponent<AudioSource>();
    s.SetClip(clip);
    {
        AudioSystem audio(engine, AudioBackendKind::Silent);
        EXPECT_EQ(AudioSystem::Current(), &audio);
        s.Play();
        EXPECT_EQ(audio.busyChannelCount(), 1);
    }
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    // 20 frames are more than the 15 that the 0.25 s clip needs, so the source ends on time though
    // its system is gone.
    engine.StepFrames(20);  // no hook of the gone system runs
    EXPECT_FALSE(s.isPlaying());
    AudioSystem again(engine, AudioBackendKind::Silent);
    EXPECT_EQ(again.busyChannelCount(), 0);
    s.Play();
    s.Stop();
    EXPECT_EQ(again.busyChannelCount(), 0);
}

}  // namespace
}  // namespace engine::test
