#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/VoiceManager.h"
#include "game/localisation/VoiceCaptions.h"
#include "tests/game/levels/dental/FoodHealthKit.h"

namespace {

constexpr const char* kComplaint = "糟糕吃太多甜食，牙齿不舒服";

class FoodHealthVoiceTest : public FoodHealthKit {
protected:
    static VoiceManager& voices() { return *VoiceManager::Instance; }
    engine::AudioSource& source() { return *voices().gameObject().GetComponent<engine::AudioSource>(); }
    std::string Playing() {
        const engine::AudioSource& s = source();
        return s.isPlaying() && s.clip() ? s.clip()->name() : "";
    }
};

// The tooth's complaint plays as a list of one; a branch chosen before it ended used to start its own line
// on the shared list position, and the complaint's pending step then stopped that line (and hid its
// caption) part-way. Each branch line now plays, with its caption, for its whole length.
TEST_F(FoodHealthVoiceTest, AQuickChoiceIsNotCutShortByTheComplaintsPendingStep) {
    struct Case {
        const char* button;
        const char* line;
    };
    const Case cases[] = {
        {"食物选择/冷食品", "牙齿着凉了，让我们帮忙找到取暖的工具吧"},
        {"食物选择/热食品", "牙齿上火了，让我们帮忙降降温吧"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine.LoadSceneNow("食物健康");
        Frames(1);
        long long started = -1;
        const int observer = voices().AddVoiceObserver([&](const std::string& name) {
            if (name == c.line) {
                started = engine.time().frameCount;
            }
        });
        OpenMouthStage();
        ASSERT_EQ(Playing(), kComplaint) << "the panel shows while the complaint still plays";
        TapUI(c.button);
        for (int i = 0; i < 120 && started < 0; ++i) {
            Frames(1);
        }
        ASSERT_GE(started, 0);
        const engine::AudioClip* clip = voices().FindVoice(c.line);
        ASSERT_NE(clip, nullptr);
        const auto frames = static_cast<long long>(clip->length() * 60);
        const std::string caption = VoiceCaptions::Instance().CaptionFor(c.line);
        ASSERT_FALSE(caption.empty());

        // Well past the complaint's end, to the last frame of the line.
        Frames(static_cast<int>(started + frames - 1 - engine.time().frameCount));
        EXPECT_EQ(Playing(), c.line);
        EXPECT_EQ(VoiceCaptions::Instance().shownText(), caption);
        EXPECT_FALSE(voices().IsFinishEffect);

        Frames(2);
        EXPECT_EQ(Playing(), "");
        EXPECT_FALSE(VoiceCaptions::Instance().shown());
        EXPECT_TRUE(voices().IsFinishEffect) << "the line ended as its own list of one";
        voices().RemoveVoiceObserver(observer);
    }
}

}  // namespace
