#include "game/localisation/VoiceCaptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/audio/VoiceManager.h"
#include "game/localisation/LanguageLocalization.h"
#include "tests/game/audio/GameAudioTest.h"

namespace {

// Voice clips of the fixture: "59" 30 frames, "60" 15, "61" 60 (no caption), "2" 30, kLongVoice 45.
constexpr const char* kLongVoice = "牙齿生病了就要去牙医诊所";
constexpr const char* kLongChinese = "牙齿还可以美容哦，箍牙和牙齿美白，都是牙齿美容项目，要记得哦。";
constexpr const char* kLongEnglish =
    "Teeth can be made beautiful too: braces and whitening are both dental beauty care, so smile!";

/// Plays one line as its scene starts, as the entrance's greeting does.
class Speaker : public engine::Component {
protected:
    void Start() override { VoiceManager::Instance->PlayVoices({"59", "60"}); }
};

class VoiceCaptionsTest : public GameAudioTest {
protected:
    VoiceCaptionsTest() {
        std::filesystem::create_directories(assets.Path() / "Captions");
        std::ofstream(assets.Path() / "Captions/zh.txt") << "59=你真棒！\n60=甜食要少吃。\n2=今天一起学习。\n"
                                                         << kLongVoice << "=" << kLongChinese << "\n";
        std::ofstream(assets.Path() / "Captions/en.txt")
            << "59=Well done!\n60=Fewer sweets.\n2=Let's learn today.\n"
            << kLongVoice << "=" << kLongEnglish << "\n";
        auto services = [](engine::Scene& s) {
            engine::GameObject& obj = s.CreateObject("VoiceManager");
            obj.AddComponent<engine::AudioSource>();
            obj.AddComponent<VoiceManager>();
            s.CreateObject(VoiceCaptions::kName).AddComponent<VoiceCaptions>();
        };
        for (const char* name : {"Level", "关卡选择", "游戏入口"}) {
            engine.RegisterScene(name, services);
        }
        engine.RegisterScene("Speaker", [services](engine::Scene& s) {
            services(s);
            s.CreateObject("Speaker").AddComponent<Speaker>();
        });
        LanguageLocalization::IsChinese = true;
        engine.LoadSceneNow("Level");
        engine.StepFrames(1);
    }
    ~VoiceCaptionsTest() override { LanguageLocalization::IsChinese = false; }

    static VoiceManager& voices() { return *VoiceManager::Instance; }
    static VoiceCaptions& captions() { return VoiceCaptions::Instance(); }
    static std::string Shown() { return captions().shownText(); }
    engine::ScreenRect PlateRect() {
        return engine::RectTransform::Of(*captions().gameObject().FindChild("Caption")).ScreenRect();
    }

    engine::UISystem ui{engine};
};

TEST_F(VoiceCaptionsTest, EachLineShowsItsCaptionInTheLanguageOfItsStart) {
    struct Case {
        bool chinese;
        const char* first;
        const char* second;
    };
    for (const Case c :
         {Case{true, "你真棒！", "甜食要少吃。"}, Case{false, "Well done!", "Fewer sweets."}}) {
        SCOPED_TRACE(c.chinese);
        LanguageLocalization::IsChinese = c.chinese;
        // English mutes the voice player (so does the settings panel): the lines still get captions.
        voices().ChangeVoiceMuteState(!c.chinese);
        voices().PlayVoices({"59", "60"});
        EXPECT_EQ(Shown(), c.first);
        engine.StepFrames(29);
        EXPECT_EQ(Shown(), c.first);
        engine.StepFrames(1);
        EXPECT_EQ(Shown(), c.second);
        engine.StepFrames(15);
        EXPECT_FALSE(captions().shown()) << "the list ended";
        EXPECT_TRUE(voices().IsFinishEffect);
    }

    // A language change shows from the next line on, never in the middle of one.
    LanguageLocalization::IsChinese = true;
    voices().PlayVoices("2");
    LanguageLocalization::IsChinese = false;
    engine.StepFrames(5);
    EXPECT_EQ(Shown(), "今天一起学习。");
}

TEST_F(VoiceCaptionsTest, ACaptionHidesWhenItsLineEndsIsReplacedOrIsStopped) {
    // The end of a single line, on the sound's own clock: a paused game does not hold the caption.
    voices().PlayVoices("2");
    engine.SetTimeScale(0);
    engine.StepFrames(29);
    EXPECT_EQ(Shown(), "今天一起学习。");
    engine.StepFrames(1);
    EXPECT_FALSE(captions().shown());
    engine.SetTimeScale(1);

    // A line with no caption replaces one with nothing.
    voices().PlayVoices("59");
    voices().PlayVoices("61");
    EXPECT_FALSE(captions().shown());

    // Both stops hide it; after StopVoice the list's pending step still brings the next line.
    for (bool wholeList : {true, false}) {
        SCOPED_TRACE(wholeList);
        voices().StopDelayCallVoices();
        voices().PlayVoices({"59", "2"});
        engine.StepFrames(10);
        ASSERT_EQ(Shown(), "你真棒！");
        wholeList ? voices().StopDelayCallVoices() : voices().StopVoice();
        EXPECT_FALSE(captions().shown());
        engine.StepFrames(25);
        EXPECT_EQ(Shown(), wholeList ? "" : "今天一起学习。");
    }
}

TEST_F(VoiceCaptionsTest, TheSwitchIsStoredAndHidesCaptions) {
    EXPECT_TRUE(VoiceCaptions::IsOn()) << "on until switched off";
    EXPECT_FALSE(engine.store().HasKey("Captions"));
    voices().PlayVoices({"59", "60"});
    VoiceCaptions::SetOn(false);
    EXPECT_EQ(engine.store().GetInt("Captions", -1), 0);
    EXPECT_FALSE(VoiceCaptions::IsOn());
    EXPECT_FALSE(captions().shown());
    engine.StepFrames(30);
    EXPECT_FALSE(captions().shown()) << "no caption for a line that starts while off";
    EXPECT_EQ(voices().index(), 1) << "the voice player goes on as before";

    VoiceCaptions::SetOn(true);
    EXPECT_EQ(engine.store().GetInt("Captions", -1), 1);
    EXPECT_EQ(Shown(), "甜食要少吃。") << "the line playing shows again";

    // A stored 0 from an earlier run keeps them off: a copy reads the switch when it wakes.
    engine.store().SetInt("Captions", 0);
    engine.Destroy(captions().gameObject());
    engine.StepFrames(1);
    engine.LoadSceneNow("Level");
    engine.StepFrames(1);
    voices().PlayVoices("2");
    engine.StepFrames(1);
    EXPECT_FALSE(captions().shown());
}

TEST_F(VoiceCaptionsTest, OneCopyServesAcrossSceneLoadsAndFollowsANewVoicePlayer) {
    VoiceCaptions* first = &captions();
    EXPECT_TRUE(first->gameObject().scene().persistent());
    EXPECT_EQ(first->watched(), VoiceManager::Instance.Get());
    voices().PlayVoices({"59", "2"});
    engine.ReloadActiveScene();
    engine.StepFrames(2);
    EXPECT_EQ(engine.FindObjectsOfType<VoiceCaptions>().size(), 1u);
    EXPECT_EQ(&captions(), first);
    EXPECT_EQ(Shown(), "你真棒！") << "the line goes on through the load, and so does its caption";

    // The voice player goes; a caption of its line goes with it.
    engine.Destroy(voices().gameObject());
    engine.StepFrames(2);  // it goes at the end of the first, the captions notice in the next
    EXPECT_EQ(first->watched(), nullptr);
    EXPECT_FALSE(captions().shown());

    // A new one comes with the next scene, whose first line starts before that scene's first frame ends.
    engine.LoadSceneNow("Speaker");
    engine.StepFrames(1);
    ASSERT_NE(VoiceManager::Instance.Get(), nullptr);
    EXPECT_EQ(first->watched(), VoiceManager::Instance.Get());
    EXPECT_EQ(Shown(), "你真棒！");
}

TEST_F(VoiceCaptionsTest, ThePlateSitsClearOfTapTargetsAndNeverTakesATap) {
    // The bottom strip by default (free on level selection below y 950); the top strip on the entrance,
    // between the about-us buttons (to x 430) and the language panel (from x 1559).
    struct Case {
        const char* scene;
        bool top;
        float left, right;  // screen pixels of 1920 x 1080
    };
    const Case cases[] = {{"关卡选择", false, 210, 1710}, {"游戏入口", true, 440, 1480}};
    const float oneLine = VoiceCaptions::kFontSize * 1.448f + 30;
    const float twoLines = 2 * VoiceCaptions::kFontSize * 1.448f + 30;
    for (const Case& c : cases) {
        engine.LoadSceneNow(c.scene);
        engine.StepFrames(1);
        for (bool chinese : {true, false}) {
            for (const char* voice : {"59", kLongVoice}) {
                SCOPED_TRACE(std::string(c.scene) + " " + voice + (chinese ? " zh" : " en"));
                LanguageLocalization::IsChinese = chinese;
                voices().PlayVoices(std::string(voice));
                ASSERT_TRUE(captions().shown());
                const engine::ScreenRect r = PlateRect();
                EXPECT_GE(r.x, c.left);
                EXPECT_LE(r.x + r.w, c.right);
                EXPECT_NEAR(c.top ? 1080 - (r.y + r.h) : r.y, c.top ? 16 : 10, 0.5);
                EXPECT_LE(r.h, voice == kLongVoice ? twoLines : oneLine);
                const engine::Text& text =
                    *captions().gameObject().FindChild("Caption/Text")->GetComponent<engine::Text>();
                EXPECT_GE(text.fontSize, VoiceCaptions::kMinFontSize);
                EXPECT_FALSE(engine.input().IsOverUI({r.x + r.w / 2, r.y + r.h / 2}));
                EXPECT_FALSE(engine.input().IsOverUI({r.x + 5, r.y + 5}));
            }
        }
    }
}

}  // namespace
