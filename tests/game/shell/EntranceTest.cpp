/*
 * Plays through the entrance scene by tapping its controls and stepping frames. A first visit
 * shows a cartoon with spoken greetings; skipping it or letting it end reveals three menu canvases
 * and sends ShowMoreGameItem, and later visits go straight to the menus. From there the tests
 * follow the ways out to level selection and the mini games, the language toggles, and the
 * agreement and about-us buttons. Whether the cartoon counts as played and which language is set
 * are static state that outlives a scene load, so tests set them before Open where they matter.
 */
#include "tests/game/shell/ShellSceneTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/services/UI_Umeng.h"
#include "game/shell/SceneMgr.h"
#include "game/shell/UIAboutUsMgr.h"
#include "tests/engine/ui/UITestKit.h"

namespace {

// A global because the delegate binds a free function, which has no fixture to count in; the
// constructor resets it for each test.
int menuShows = 0;
void CountMenuShow(const MessageEntity*) {
    ++menuShows;
}

class EntranceTest : public ShellSceneTest {
protected:
    EntranceTest() {
        menuShows = 0;
        MessageCenter::AddMsgListener(MsgKeys::ShowMoreGameItem, DelMessageDelivery::Bind<&CountMenuShow>());
    }
    bool MenusShown() const { return Active("XYCanvas") && Active("GameCanvas") && Active("TGCanvas"); }
};

TEST_F(EntranceTest, FirstVisitPlaysTheCartoonWithGreetingAndMusicAndIgnoresTheStartTarget) {
    Open("游戏入口");
    EXPECT_TRUE(Active("Intro"));
    EXPECT_TRUE(Active("跳过"));
    EXPECT_FALSE(MenusShown());
    ASSERT_FALSE(voiceLines.empty());
    EXPECT_EQ(voiceLines.front(), "入口_大家好我是豆丁");
    EXPECT_TRUE(log.Contains("BGM3"));
    EXPECT_EQ(Figure("Intro")->LastAnimationName(), "Step");

    Tap("开始按钮");
    // Ten frames give a scene change time to begin, so the unchanged scene name shows that the tap
    // was ignored while the cartoon covers the entrance.
    Frames(10);
    EXPECT_EQ(e->activeSceneName(), "游戏入口");
    EXPECT_FALSE(log.Contains("点击音效3"));
    EXPECT_EQ(menuShows, 0);
}

TEST_F(EntranceTest, SkipStopsTheVoicesAndRevealsTheMenus) {
    Open("游戏入口");
    Tap("跳过");
    EXPECT_EQ(VoiceManager::Instance->index(), 1000) << "the greeting list is abandoned";
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(Active("UICartoonMgr"));
    EXPECT_EQ(menuShows, 1);
    // About ten seconds, in which the next greeting would have been spoken if the list were still
    // running.
    Frames(600);
    EXPECT_EQ(voiceLines, std::vector<std::string>{"入口_大家好我是豆丁"});
}

TEST_F(EntranceTest, TheCartoonsEndRevealsTheMenusAndLetsTheGreetingFinish) {
    Open("游戏入口");
    const float seconds = Figure("Intro")->Duration("Step");
    ASSERT_GT(seconds, 3.0f);
    // Converts the clip's length to frames at 60 per second with five to spare: a 4 s clip gives
    // 245 frames.
    Frames(static_cast<int>(seconds * 60) + 5);
    EXPECT_TRUE(MenusShown());
    EXPECT_EQ(menuShows, 1);
    // Thirty more seconds let the rest of the greeting play, since the cartoon's natural end,
    // unlike a skip, leaves the voice list running.
    Frames(60 * 30);
    EXPECT_EQ(voiceLines, (std::vector<std::string>{"入口_大家好我是豆丁", "2", "3", "4"}));
}

TEST_F(EntranceTest, ALaterVisitShowsTheMenusAtOnceAndRestartsTheMusic) {
    Open("游戏入口");
    Tap("跳过");
    // Drops the first visit's greeting and log, so that the checks below speak of the second visit
    // alone.
    voiceLines.clear();
    log.Clear();
    Open("游戏入口");
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(Active("UICartoonMgr"));
    // One message came from the skip and one from the second entrance, which sends it without a
    // cartoon.
    EXPECT_EQ(menuShows, 2);
    EXPECT_TRUE(voiceLines.empty());
    EXPECT_TRUE(log.Contains("BGM3"));
}

TEST_F(EntranceTest, TheStartTargetLeadsToLevelSelectionUnlessAControlIsOverIt) {
    Open("游戏入口");
    Tap("跳过");
    // The settings panel's backdrop covers the screen: a tap on the start target lands on it.
    Tap("设置按钮");
    Frames(40);
    Tap("开始按钮");
    Frames(5);
    EXPECT_FALSE(log.Contains("点击音效3"));
    Tap("关闭");
    Frames(40);

    Tap("开始按钮");
    EXPECT_TRUE(log.Contains("点击音效3"));
    EXPECT_EQ(SceneMgr::Instance().SceneName, "关卡选择");
    EXPECT_TRUE(ArriveAt("关卡选择"));
}

TEST_F(EntranceTest, MiniGameButtonsRecordTheirPageAndLeaveThroughTheLoadingScreen) {
    for (const char* game : {"忍者小游戏", "投篮游戏", "ShotGame"}) {
        Open("游戏入口");
        // The cartoon shows in the first round only; later rounds open on the menus, where there
        // is no skip button to tap.
        if (Active("跳过")) {
            Tap("跳过");
        }
        log.Clear();
        Tap(game);
        EXPECT_TRUE(log.Contains("按钮")) << game;
        EXPECT_TRUE(log.Contains("UI_Umeng:PageBegin(" + UI_Umeng::Instance().EventName(game) + ")")) << game;
        EXPECT_EQ(SceneMgr::Instance().SceneName, game);
        EXPECT_TRUE(ArriveAt(game)) << game;
    }
}

TEST_F(EntranceTest, EnglishMutesTheVoicePlayerUntilAChineseEntrance) {
    LanguageMgr::_isFirstTimeSetLanguage = false;
    LanguageLocalization::SetLanguage("English", false);
    UICartoonMgr::_isPlayCartoon = true;
    Open("游戏入口");
    EXPECT_TRUE(Active("开始提示_English"));
    EXPECT_FALSE(Active("开始提示_中文"));
    // This pointer is used again after two more scene changes, so the test relies on the voice
    // manager's object outliving the scene.
    auto* source = VoiceManager::Instance->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->mute());

    Open("关卡选择");
    EXPECT_TRUE(source->mute()) << "only an entrance changes it";
    LanguageLocalization::SetLanguage("Chinese", false);
    Open("游戏入口");
    EXPECT_FALSE(source->mute());
}

}  // namespace

namespace {

TEST_F(EntranceTest, TheLanguageTogglesSwitchOnlyOnAChangeAndReloadTheEntrance) {
    UICartoonMgr::_isPlayCartoon = true;
    Open("游戏入口");
    // Looks the title up afresh on each call, because a language switch reloads the scene and a
    // kept pointer would refer to the old object.
    auto title = [this] { return e->Find("游戏标题")->GetComponent<engine::Image>()->sprite.texture; };
    Frames(1);
    EXPECT_EQ(title(), "LanguageLocalization/Sprites/CNSprite/UI/游戏标题");
    // A baseline taken after the first load; the tests compare against it, so the toggle already
    // on must leave it alone and the other must add exactly one.
    const size_t loads = log.Count("scene 游戏入口 loaded");

    Tap("中文");
    Frames(2);
    EXPECT_EQ(log.Count("scene 游戏入口 loaded"), loads) << "already Chinese: no reload";

    Tap("English");
    Frames(3);
    EXPECT_FALSE(LanguageLocalization::IsChinese);
    EXPECT_EQ(log.Count("scene 游戏入口 loaded"), loads + 1);
    EXPECT_EQ(e->activeSceneName(), "游戏入口");
    EXPECT_EQ(title(), "LanguageLocalization/Sprites/ENGSprite/UI/游戏标题");
    EXPECT_TRUE(e->Find("English")->GetComponent<engine::Toggle>()->isOn());
}

}  // namespace

namespace {

// The about-us panel on the entrance, with the menus shown.
class AboutUsTest : public EntranceTest {
protected:
    // True means the cartoon counts as already played, so the entrance opens on its menus and no
    // test here has to skip.
    AboutUsTest() { UICartoonMgr::_isPlayCartoon = true; }
    UIAboutUsMgr& About() { return *e->Find("XYCanvas")->GetComponent<UIAboutUsMgr>(); }
    // Found through the canvas, which also yields hidden panels; the tests need those to check
    // activeSelf() on a closed one.
    engine::GameObject& Panel(const char* name) { return *e->Find("AgreementCanvas")->FindChild(name); }
};

TEST_F(AboutUsTest, TheAgreementOpensInTheBuildsLanguageAndEitherCloseHidesBoth) {
    Open("游戏入口");
    About().CurrentLanguage = Language::English;  // as a build may set it, the app running in Chinese
    Tap("隐私协议");
    EXPECT_TRUE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(Panel("协议_中文").activeSelf());
    // The other language's panel is forced open as well, since otherwise it would be hidden anyway
    // and the close button's effect on both would go untested.
    Panel("协议_中文").SetActive(true);
    Tap("AgreementCanvas/协议_English/协议面板/关闭");
    EXPECT_FALSE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(Panel("协议_中文").activeSelf());

    About().CurrentLanguage = Language::Chinese;
    Tap("隐私协议");
    EXPECT_TRUE(Panel("协议_中文").activeSelf());
    Panel("协议_English").SetActive(true);
    Tap("AgreementCanvas/协议_中文/协议面板/关闭");
    EXPECT_FALSE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(Panel("协议_中文").activeSelf());
}

// The English agreement is longer than its page: it scrolls to its last line and nothing of it, text or
// rules, shows outside the page. The Chinese one fits.
TEST_F(AboutUsTest, TheAgreementScrollsToItsLastLineAndStaysOnItsPage) {
    struct Case {
        Language language;
        const char* panel;
        bool scrolls;
    };
    for (const Case& c :
         {Case{Language::English, "协议_English", true}, Case{Language::Chinese, "协议_中文", false}}) {
        SCOPED_TRACE(c.panel);
        Open("游戏入口");
        About().CurrentLanguage = c.language;
        Tap("隐私协议");
        Frames(2);
        engine::GameObject& page = *Panel(c.panel).FindChild("协议面板/Viewport");
        auto& view = engine::RectTransform::Of(page);
        auto& content = engine::RectTransform::Of(*page.FindChild("Content"));
        const engine::Text& label = *content.gameObject().GetComponent<engine::Text>();
        const engine::TextMetrics text = label.Measure();
        EXPECT_GE(text.lines, 6);
        // The content must be sized to its text: too short and the last line could not be scrolled
        // into view, too tall and the page would scroll past it.
        EXPECT_NEAR(content.rect().h, text.size.y, 0.5f) << "as tall as its text";
        EXPECT_EQ(content.rect().h > view.rect().h, c.scrolls);

        const engine::ScreenRect v = view.ScreenRect();
        const engine::Vec2 mid{v.x + v.w / 2, v.y + v.h / 2};
        // Drags upward from 20 above the page's foot in 20 moves of 40, ending 820 above it.
        // Screen y grows upward, so this pushes the text towards its end, and the many small steps
        // resemble a real finger.
        e->input().QueuePointerDown({mid.x, v.y + 20});
        e->Step(1.0 / 60);
        for (int i = 1; i <= 20; ++i) {
            e->input().QueuePointerMove({mid.x, v.y + 20 + 40.0f * static_cast<float>(i)});
            e->Step(1.0 / 60);
        }
        e->input().QueuePointerUp({mid.x, v.y + 820});
        // Two seconds for any movement left after the release to die down before positions are
        // compared.
        Frames(120);
        const engine::ScreenRect r = content.ScreenRect();
        if (c.scrolls) {
            // Equal lower edges mean the text's end sits on the page's foot; for the text that
            // fits, the upper edges, y plus height, are compared instead.
            EXPECT_NEAR(r.y, v.y, 1) << "the last line rests at the foot of the page";
        } else {
            EXPECT_NEAR(r.y + r.h, v.y + v.h, 1) << "a text that fits stays at the top";
        }

        uitest::FakeRenderContext ctx;
        engine::UISystem::Current()->Draw(ctx);
        const float slack = 0.5f;
        int drawn = 0;
        // Keeps the agreement's own text and every visible fill, and skips the rest. Each kept
        // item must lie inside the page, and the text must be clipped exactly when the page
        // scrolls.
        for (const uitest::DrawCall& d : ctx.calls) {
            const bool text = d.kind == uitest::DrawCall::Kind::Text && d.text == label.text;
            const bool rule = d.kind == uitest::DrawCall::Kind::Fill && d.color.a > 0;
            if (!text && !rule) {
                continue;
            }
            ++drawn;
            // A text cut along the page shows what lies inside its clip; one drawn whole, its box.
            const engine::ScreenRect& shown = text && d.clipped ? d.clip : d.rect;
            EXPECT_EQ(text && d.clipped, text && c.scrolls);
            EXPECT_GE(shown.x, v.x - slack);
            EXPECT_GE(shown.y, v.y - slack);
            EXPECT_LE(shown.x + shown.w, v.x + v.w + slack);
            EXPECT_LE(shown.y + shown.h, v.y + v.h + slack);
        }
        // Guards the loop above, which would pass without checking anything if nothing had
        // matched; the text and at least one rule are expected.
        EXPECT_GT(drawn, 1);
        Tap(std::string("AgreementCanvas/") + c.panel + "/协议面板/关闭");
    }
}

TEST_F(AboutUsTest, WithoutTheAgreementInTheBuildItsButtonDoesNothing) {
    engine::RecordingHost host(*e);
    e->LoadSceneNow("游戏入口");
    // Changed between the load and the first stepped frame, so whatever runs from that frame on
    // already sees the agreement as absent.
    e->activeScene()->FindPath("XYCanvas")->GetComponent<UIAboutUsMgr>()->IsShowXieYi = false;
    Frames(1);
    log.Clear();
    Tap("隐私协议");
    EXPECT_FALSE(Panel("协议_中文").activeSelf());
    EXPECT_FALSE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(log.Contains("按钮"));

    Tap("关于我们");
    EXPECT_TRUE(log.Contains("按钮"));
    // The whole list is compared, so this also shows that the agreement button made no host call.
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"OpenMakersPage"});
}

}  // namespace
