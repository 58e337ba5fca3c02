#include "tests/game/shell/ShellSceneTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/host/RecordingHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/services/UI_Umeng.h"
#include "game/shell/SceneMgr.h"
#include "game/shell/UIAboutUsMgr.h"

namespace {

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
    Frames(600);
    EXPECT_EQ(voiceLines, std::vector<std::string>{"入口_大家好我是豆丁"});
}

TEST_F(EntranceTest, TheCartoonsEndRevealsTheMenusAndLetsTheGreetingFinish) {
    Open("游戏入口");
    const float seconds = Figure("Intro")->Duration("Step");
    ASSERT_GT(seconds, 3.0f);
    Frames(static_cast<int>(seconds * 60) + 5);
    EXPECT_TRUE(MenusShown());
    EXPECT_EQ(menuShows, 1);
    Frames(60 * 30);
    EXPECT_EQ(voiceLines, (std::vector<std::string>{"入口_大家好我是豆丁", "2", "3", "4"}));
}

TEST_F(EntranceTest, ALaterVisitShowsTheMenusAtOnceAndRestartsTheMusic) {
    Open("游戏入口");
    Tap("跳过");
    voiceLines.clear();
    log.Clear();
    Open("游戏入口");
    EXPECT_TRUE(MenusShown());
    EXPECT_FALSE(Active("UICartoonMgr"));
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
    auto title = [this] { return e->Find("游戏标题")->GetComponent<engine::Image>()->sprite.texture; };
    Frames(1);
    EXPECT_EQ(title(), "LanguageLocalization/Sprites/CNSprite/UI/游戏标题");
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
    AboutUsTest() { UICartoonMgr::_isPlayCartoon = true; }
    UIAboutUsMgr& About() { return *e->Find("XYCanvas")->GetComponent<UIAboutUsMgr>(); }
    engine::GameObject& Panel(const char* name) { return *e->Find("AgreementCanvas")->FindChild(name); }
};

TEST_F(AboutUsTest, TheAgreementOpensInTheBuildsLanguageAndEitherCloseHidesBoth) {
    Open("游戏入口");
    About().CurrentLanguage = Language::English;  // as a build may set it, the app running in Chinese
    Tap("隐私协议");
    EXPECT_TRUE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(Panel("协议_中文").activeSelf());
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

TEST_F(AboutUsTest, WithoutTheAgreementInTheBuildItsButtonDoesNothing) {
    engine::RecordingHost host(*e);
    e->LoadSceneNow("游戏入口");
    e->activeScene()->FindPath("XYCanvas")->GetComponent<UIAboutUsMgr>()->IsShowXieYi = false;
    Frames(1);
    log.Clear();
    Tap("隐私协议");
    EXPECT_FALSE(Panel("协议_中文").activeSelf());
    EXPECT_FALSE(Panel("协议_English").activeSelf());
    EXPECT_FALSE(log.Contains("按钮"));

    Tap("关于我们");
    EXPECT_TRUE(log.Contains("按钮"));
    EXPECT_EQ(host.Methods(), std::vector<std::string>{"OpenMakersPage"});
}

}  // namespace
