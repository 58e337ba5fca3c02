/*
 * Opens the exit dialog with the back key in the real scenes and checks that opening stops time,
 * that closing gives back the time scale found, and that quitting and store visits go through the
 * host. The dialog lives in the engine's persistent scene and outlasts scene changes, so it is
 * looked up there and not in the active scene. The tests play from the entrance or a level, and
 * reach the dialog through taps and key presses, apart from one direct call to Close.
 */
#include "game/services/UI_ExitGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/UIMoreGameConfig.h"
#include "game/shell/GameUI.h"
#include "game/shell/SceneMgr.h"
#include "tests/game/services/PromoTestKit.h"

namespace {

class UI_ExitGameTest : public PromoSceneTest {
protected:
    bool Shown() const { return Active("退出游戏界面"); }
    /// The app whose icon the open dialog shows.
    const SpreadUINode* Advertised() const {
        // Works backwards from the picture: the icon's texture is compared with each app's icon
        // path and the first match wins. The dialog must already exist; the result is null when no
        // listed app has that icon.
        const engine::GameObject* icon = FindPersistent("UI_ExitGame")->FindDescendant("推荐图标");
        const std::string& sprite = icon->GetComponent<engine::Image>()->sprite.texture;
        for (const SpreadUINode& app : UIMoreGameConfig::Instance().SpreadUIList()) {
            if (app.IconPath() == sprite) {
                return &app;
            }
        }
        return nullptr;
    }
    // The base's FindPath searches the active scene and would miss the dialog.
    engine::GameObject* FindPersistent(const std::string& name) const {
        return e->persistentScene().FindPath(name);
    }
};

TEST_F(UI_ExitGameTest, TheBackKeyOpensTheDialogInEverySceneButTheLoadingScreen) {
    OpenEntranceMenus();
    SceneMgr::Instance().LoadNextScene("关卡选择");
    // Two frames are enough to enter the loading scene but not to leave it, which the assertion
    // confirms before the key is pressed.
    Frames(2);
    ASSERT_EQ(e->activeSceneName(), "SceneLoading");
    PressBack();
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(TimeScale(), 1);

    for (const char* scene : {"关卡选择", "TestLevel", "游戏入口"}) {
        SCOPED_TRACE(scene);
        // The load begun above may already have arrived at the first scene of the list. Otherwise
        // the scene is loaded here and gets three frames to become active.
        if (e->activeSceneName() != scene) {
            e->LoadScene(scene);
            Frames(3);
        }
        ASSERT_EQ(e->activeSceneName(), scene);
        log.Clear();
        PressBack();
        EXPECT_TRUE(Shown());
        EXPECT_FLOAT_EQ(TimeScale(), 0);
        // A second press while it is open changes nothing.
        PressBack();
        Frames(1);
        EXPECT_TRUE(Shown());
        EXPECT_FLOAT_EQ(TimeScale(), 0);
        // The log was cleared before the first press, so one line for two presses shows that the
        // second did not open the dialog again.
        EXPECT_EQ(log.Count("退出对话框打开"), 1u);
        Tap("继续玩");
        EXPECT_FALSE(Shown());
        EXPECT_FLOAT_EQ(TimeScale(), 1);
    }
    // One dialog serves the run: every scene's own copy removed itself.
    std::vector<UI_ExitGame*> dialogs;
    // Looks for the component on each root, so a leftover copy under another name would be counted
    // too.
    for (size_t i = 0; i < e->persistentScene().rootCount(); ++i) {
        if (auto* d = e->persistentScene().root(i)->GetComponent<UI_ExitGame>()) {
            dialogs.push_back(d);
        }
    }
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(UI_ExitGameTest, TheOpenDialogTakesTheGameAway) {
    OpenEntranceMenus();
    PressBack();
    // The tap goes to the button's place on the screen, where the open dialog takes it. The button
    // therefore neither plays its sound nor starts a scene change, for which the next five frames
    // would leave time.
    Tap("开始按钮");
    Frames(5);
    EXPECT_EQ(e->activeSceneName(), "游戏入口");
    EXPECT_EQ(log.Count("点击音效3"), 0u);
}

// Closing used to set the time scale to 1 whatever it was, so a game paused under its pause panel (or in
// its slow motion) ran on behind the panel. The dialog now gives back the time scale it found.
TEST_F(UI_ExitGameTest, ClosingGivesBackTheTimeScaleTheDialogFound) {
    for (const float found : {1.0f, 0.4f, 0.0f}) {
        SCOPED_TRACE(found);
        Open("TestLevel");
        Frames(2);
        // Zero is reached through the pause button and not by setting it, so that the pause panel
        // can be checked as well as the time scale.
        if (found == 0) {
            Tap("暂停");  // the level frame's pause panel
            ASSERT_TRUE(Active("暂停界面"));
        } else {
            e->SetTimeScale(found);
        }
        PressBack();
        ASSERT_TRUE(Shown());
        Tap("继续玩");
        EXPECT_FLOAT_EQ(TimeScale(), found);
        EXPECT_EQ(Active("暂停界面"), found == 0);
        e->SetTimeScale(1);
        if (found == 0) {
            Tap("继续");
        }
    }
}

TEST_F(UI_ExitGameTest, GoOpensTheAdvertisedAppAndLeavesTheDialogOpen) {
    OpenEntranceMenus();
    // Opened six times so that the check holds for whichever app each opening picks.
    for (int opening = 0; opening < 6; ++opening) {
        SCOPED_TRACE(opening);
        host->ClearCalls();
        PressBack();
        // Read after opening and before the tap, as the expected name and package both come from
        // the icon on show.
        const SpreadUINode* app = Advertised();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(
            FindPersistent("UI_ExitGame")->FindDescendant("推荐名字")->GetComponent<engine::Text>()->text,
            app->Name);
        Tap("去看看");
        EXPECT_EQ(StorePages(), (std::vector<std::string>{app->Packname}));
        EXPECT_TRUE(Shown());
        EXPECT_FLOAT_EQ(TimeScale(), 1);  // the time scale it found
        Tap("继续玩");
    }
}

TEST_F(UI_ExitGameTest, QuitAsksTheHostToCloseTheApp) {
    OpenEntranceMenus();
    PressBack();
    host->ClearCalls();
    Tap("退出按钮");
    EXPECT_EQ(host->Methods(), (std::vector<std::string>{"ExitGame"}));
}

TEST_F(UI_ExitGameTest, TheCanvasesFollowTheScreensOrientation) {
    // The two canvases sort the orientations differently. LandscapeRight gives the exit dialog the
    // upright 1080 by 2340, as Portrait does, while the rating popup keeps 1920 by 1080 for both
    // landscape cases.
    const struct {
        engine::ScreenOrientation orientation;
        engine::Vec2 exit;
        engine::Vec2 rate;
    } cases[] = {
        {engine::ScreenOrientation::LandscapeLeft, {1920, 1080}, {1920, 1080}},
        {engine::ScreenOrientation::LandscapeRight, {1080, 2340}, {1920, 1080}},
        {engine::ScreenOrientation::Portrait, {1080, 2340}, {1080, 1920}},
    };
    Open("TestLevel");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        e->screen().SetOrientation(c.orientation);
        PressBack();
        const engine::Vec2 exit =
            FindPersistent("UI_ExitGame")->GetComponent<engine::CanvasScaler>()->referenceResolution;
        EXPECT_EQ(exit.x, c.exit.x);
        EXPECT_EQ(exit.y, c.exit.y);
        // The dialog has to be closed before the next case: a back press while it is open changes
        // nothing, so the new orientation would not be taken up.
        UI_ExitGame::Instance().Close();
        engine::GameObject* rate = e->Instantiate("自动弹出评分Canvas");
        Frames(1);
        const engine::Vec2 r = rate->GetComponent<engine::CanvasScaler>()->referenceResolution;
        EXPECT_EQ(r.x, c.rate.x);
        EXPECT_EQ(r.y, c.rate.y);
        e->Destroy(*rate);
        Frames(1);
    }
}

}  // namespace
