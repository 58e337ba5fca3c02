/*
 * Drives the pause frame of a headless level and checks what pausing, continuing, replaying and
 * returning do to game time, the panel, pointer input and the active scene. Tests build the level
 * with Open(), act mostly through button clicks and move time on by stepping frames. Actions
 * deferred on WaitToDoSomething serve as probes: a counter still at 0 shows that game time stood
 * still or that the action was dropped. Scene changes wait for the end of a frame, so a click's
 * immediate effects are checked before the next step.
 */
#include "game/shell/GameUI.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/SceneMgr.h"
#include "tests/game/shell/LevelFrameTestKit.h"

namespace {

class GameUITest : public LevelFrameTest {
protected:
    GameUI& Frame() {
        engine::GameObject* obj = e->Find("GameUI");
        EXPECT_NE(obj, nullptr);
        return *obj->GetComponent<GameUI>();
    }
    // Find passes over inactive objects: the first test holds a non-null objUI while this returns
    // false. Both helpers therefore tell whether the object is active, not whether it exists.
    bool PanelShown() { return e->Find("暂停界面") != nullptr; }
    bool PauseButtonShown() { return e->Find("暂停") != nullptr; }
};

TEST_F(GameUITest, TheFrameIsWiredAsTheEditorWouldAndStartsWithThePanelHidden) {
    Open();
    GameUI& ui = Frame();
    ASSERT_NE(ui.objUI.Get(), nullptr);
    EXPECT_EQ(ui.objUI->name(), "暂停界面");
    EXPECT_EQ(ui.objPauseButton->name(), "暂停");
    ASSERT_NE(ui._img.Get(), nullptr);
    EXPECT_EQ(ui._img->gameObject().name(), "暂停标题");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(PauseButtonShown());
    // Before the first frame the picture became the current language's picture of its object's name.
    EXPECT_EQ(ui._img->sprite.texture, "LanguageLocalization/Sprites/CNSprite/UI/暂停标题");
}

TEST_F(GameUITest, TheLanguagePictureFollowsTheLanguage) {
    LanguageLocalization::IsChinese = false;
    Open();
    LanguageLocalization::IsChinese = false;  // the scene's first language setting chose Chinese; switch back
    e->ReloadActiveScene();
    // The first step ends with the reload; the second runs the new scene's first frame, by which
    // time the picture has been chosen again.
    e->StepFrames(2);
    EXPECT_EQ(Frame()._img->sprite.texture, "LanguageLocalization/Sprites/ENGSprite/UI/暂停标题");
}

TEST_F(GameUITest, PauseHoldsGameTimeUntilContinue) {
    Open();
    int ran = 0;
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [&] { ++ran; });
    EXPECT_FALSE(e->input().modalOpen());
    Click("暂停");
    EXPECT_EQ(e->time().timeScale, 0);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(PauseButtonShown());
    EXPECT_TRUE(e->input().modalOpen()) << "the level beneath the panel hears no pointer";
    EXPECT_EQ(Frame().gameObject().GetComponent<engine::CanvasScaler>()->referenceResolution,
              (engine::Vec2{1920, 1080}));
    // Two unscaled seconds are 120 frames, four times the 0.5 s wait, so a timer that ignored
    // timeScale would have fired.
    Seconds(2);
    EXPECT_EQ(ran, 0);  // no game time passed

    Click("继续");
    EXPECT_EQ(e->time().timeScale, 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(PauseButtonShown());
    EXPECT_FALSE(e->input().modalOpen());
    // 0.6 s is 36 frames, just past the 30 the wait still needs, since none of it ran off during
    // the pause.
    Seconds(0.6);
    EXPECT_EQ(ran, 1);
}

// A frame that a scene lays out by hand: its pause panel is made modal all the same.
TEST_F(GameUITest, APausePanelBuiltWithoutTheFramePrefabIsModalToo) {
    Open();
    engine::GameObject& canvas = e->CreateObject("MiniGameUI");
    engine::GameObject& panel = canvas.CreateChild("暂停面板");
    panel.SetActive(false);
    GameUI& ui = canvas.AddComponent<GameUI>();
    ui.objUI = &panel;
    e->StepFrames(1);
    ui.Pause();
    EXPECT_TRUE(e->input().modalOpen());
    ui.Continue();
    EXPECT_FALSE(e->input().modalOpen());
}

TEST_F(GameUITest, PauseInPortraitTakesThePortraitReferenceResolution) {
    Open();
    e->screen().SetOrientation(engine::ScreenOrientation::Portrait);
    Click("暂停");
    EXPECT_EQ(Frame().gameObject().GetComponent<engine::CanvasScaler>()->referenceResolution,
              (engine::Vec2{1080, 2340}));
    Click("继续");
    e->screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Click("暂停");
    EXPECT_EQ(Frame().gameObject().GetComponent<engine::CanvasScaler>()->referenceResolution,
              (engine::Vec2{1920, 1080}));
}

TEST_F(GameUITest, ReplayRestartsTheLevelAtOnceAtNormalSpeedAndNoOldDeferredActionFires) {
    Open();
    // A weak handle does not keep the frame alive, so it turns null once the reload has destroyed
    // the old scene.
    const engine::Weak<GameUI> before(&Frame());
    int ran = 0;
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [&] { ++ran; });
    // The 4 s stepped at the end outlast both delays, so either action surviving the reload would
    // raise the counter.
    WaitToDoSomething::Instance().WaitForTimeToDo(3.0f, [&] { ++ran; });
    Click("暂停");
    Click("重玩");
    EXPECT_EQ(e->time().timeScale, 1);
    ASSERT_NE(before.Get(), nullptr);
    EXPECT_FALSE(before->objUI->activeSelf());
    e->StepFrames(1);  // the reload happens at the end of the replay's frame, without the loading screen
    EXPECT_EQ(e->activeSceneName(), "Level");
    e->StepFrames(1);
    EXPECT_EQ(before.Get(), nullptr);  // the old frame went with the old run of the level
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(PauseButtonShown());
    Seconds(4);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(log.Contains("按钮"));
}

TEST_F(GameUITest, ReturnGoesThroughTheLoadingScreenToItsScene) {
    Open();
    int ran = 0;
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [&] { ++ran; });
    Click("暂停");
    Click("返回");
    EXPECT_EQ(e->time().timeScale, 1);
    EXPECT_EQ(SceneMgr::Instance().SceneName, "关卡选择");
    e->StepFrames(1);
    EXPECT_EQ(e->activeSceneName(), "SceneLoading");
    // The cap keeps a load that never finishes from hanging the test; the check after the loop
    // then reports it.
    for (int i = 0; i < 200 && e->activeSceneName() != "关卡选择"; ++i) {
        e->StepFrames(1);
    }
    EXPECT_EQ(e->activeSceneName(), "关卡选择");
    // The loading screen alone lasts about 100 frames, well past the 30 of the deferred action, so
    // 0 means it was cancelled and not merely still waiting.
    EXPECT_EQ(ran, 0);
}

}  // namespace
