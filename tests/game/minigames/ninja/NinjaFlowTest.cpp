/*
 * Plays the ninja minigame headless from its level list through tutorial, fights and result
 * panels, checking the visible objects, the log, the host's calls and the stored unlocks. A
 * typical test sets the run's statics, calls Open to build the scene, enters a level with Choose
 * or Play, then brings about a result by timer, collision or a direct call to the manager. The
 * statics and the store outlive Open, so a test that loops has to reset whatever the next round
 * reads. UI() and Manager() are asked for anew after a load, because the scene's objects are
 * rebuilt.
 */
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/WaitToDoSomething.h"
#include "game/minigames/ninja/NinjaLevel.h"
#include "game/minigames/ninja/NinjaPlayer.h"
#include "tests/game/minigames/ninja/NinjaKit.h"

namespace {

using NinjaFlow = NinjaKit;

}  // namespace

TEST_F(NinjaFlow, FreshDataPlaysTheTutorialFromButtonZeroThenLevelZero) {
    Open();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Button(i).interactable(), i < 3) << "button " << i;
    }
    Choose(0);
    ASSERT_TRUE(Active("提示面板"));
    EXPECT_FALSE(Active("遮罩"));
    EXPECT_FALSE(Active("选关面板"));
    EXPECT_EQ(UI().tipsText[0]->text, "拖动手指移动忍者，避开攻击");
    EXPECT_EQ(UI().tipsText[1]->text, "往指定方向滑动进行跳跃");
    EXPECT_EQ(UI().tipsText[2]->text, "撑到指定时间就算赢");
    EXPECT_TRUE(UI().tipsText[2]->gameObject().activeInHierarchy());

    Tap("开始");
    EXPECT_TRUE(Active("教程"));
    EXPECT_TRUE(log.Contains("创建关卡0"));
    EXPECT_FALSE(UI()._isStart) << "the tutorial has no timer";
    Seconds(1.5);  // the ninja hops in, the sushi rolls up and waits under the goal
    Jump();
    Seconds(0.5);
    EXPECT_TRUE(log.Contains("完成教程"));
    EXPECT_FALSE(Active("教程"));
    EXPECT_TRUE(Active("过关界面"));
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 1);
    EXPECT_EQ(Stored(3), 0) << "the tutorial unlocks nothing";

    Tap("Canvas/过关界面/按钮组/下一关");
    EXPECT_FALSE(NinjaTips::TipsBool);
    EXPECT_FALSE(Active("过关界面"));
    Seconds(0.6);
    ASSERT_TRUE(Active("对战"));
    EXPECT_EQ(UI()._VsDB->LastAnimationName(), "NinjiaVsSushi");
    // Waits at most 300 frames (5 s) and stops at the first frame with the timer running; the
    // expectation after the loop catches a timeout.
    for (int i = 0; i < 60 * 5 && !UI()._isStart; ++i) {
        Frames(1);
    }
    EXPECT_TRUE(UI()._isStart);
    EXPECT_NE(Find("寿司关卡(Clone)"), nullptr);
    EXPECT_FALSE(Active("准备开始_English"));
}

TEST_F(NinjaFlow, SurvivingLevelZeroUnlocksLevelThreeOnceAndANewRunFindsItOpen) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    engine::GameObject& ninja = *Manager()._player.Get();
    // 0.05 s is three frames of 1/60 s, so the four frames below carry the timer past its end with
    // one to spare.
    UI()._time = 0.05f;  // the level's ten seconds, survived
    Frames(4);
    EXPECT_TRUE(log.Contains("时间到了"));
    // The end text is not in the layout of FormatTime, which would put two digits before the
    // point.
    EXPECT_EQ(UI()._timeUI->text, "0.0");
    EXPECT_EQ(ninja.parent(), &Manager().gameObject()) << "the ninja stays on while its level goes";
    EXPECT_EQ(Find("寿司关卡(Clone)"), nullptr);
    EXPECT_FALSE(Active("过关界面"));
    Seconds(1.1);
    EXPECT_TRUE(Active("过关界面"));
    EXPECT_TRUE(log.Contains("解锁NinjaLevel4"));
    // State 2 means won but not yet presented in the list. The reload below presents it and moves
    // it on to 3, which later loads treat as plainly open.
    EXPECT_EQ(Stored(3), 2);

    Tap("Canvas/过关界面/按钮组/下一关");  // the scene again, loaded in the background
    ASSERT_TRUE(ArriveAt(kScene));
    Frames(2);
    EXPECT_TRUE(log.Contains("第一次解锁关卡4"));
    EXPECT_EQ(Stored(3), 3);
    EXPECT_FALSE(Button(3).interactable()) << "it opens when the list has slid to its page";
    Seconds(0.6);
    EXPECT_TRUE(Button(3).interactable());
    Seconds(0.6);
    EXPECT_EQ(NinjaScrollRect::Pages, 1);

    log.Clear();
    // Resets the statics but keeps the store, so the button can be open here only through the
    // saved 3. The log was cleared first, or the earlier unlock line would still be found.
    NewRun();
    Open();
    EXPECT_TRUE(Button(3).interactable());
    EXPECT_FALSE(log.Contains("第一次解锁关卡"));
}

TEST_F(NinjaFlow, AWinMarksTheLevelThreeOnUnlessItIsShownAlready) {
    struct Case {
        int level;
        int before;  // state of the level three on
        int after;
    };
    // The keys written are 3, 4, 5 and 11, all different, so no case sees another's result. Level
    // 8 has no button three further on, yet its key 11 is still set to 2.
    for (const Case c : {Case{0, 0, 2}, Case{1, 2, 2}, Case{2, 3, 3}, Case{8, 0, 2}}) {
        NinjaTips::TipsBool = false;
        Open();
        // Set after Open, so that the scene's own start cannot change the state before SetNextUI
        // reads it.
        engine.store().SetInt(NinjaUI::LevelKey(c.level + 3), c.before);
        UI()._index = c.level;
        UI().SetNextUI();
        EXPECT_EQ(Stored(c.level + 3), c.after) << "level " << c.level;
    }
}

TEST_F(NinjaFlow, LevelThreeWhileTheTutorialIsDueEndsAsANormalWin) {
    // Stored before Open, since the list reads the state while it starts; 3 opens the button
    // without the unlock presentation.
    engine.store().SetInt(NinjaUI::LevelKey(3), 3);
    Open();
    ASSERT_TRUE(NinjaTips::TipsBool);
    Play(3);
    EXPECT_EQ(UI()._VsDB->LastAnimationName(), "NinjiaVsSushi");
    // TipsBool is still true here, so the manager has to tell a level's win from the tutorial's
    // end by something other than that flag alone.
    Manager().SetNext();
    Frames(1);
    EXPECT_EQ(Find("寿司关卡(Clone)"), nullptr);
    Seconds(1.1);
    EXPECT_FALSE(log.Contains("完成教程"));
    EXPECT_EQ(Stored(6), 2);
}

TEST_F(NinjaFlow, TheTipsOfLevelsOneAndTwoShowOncePerRun) {
    for (const int level : {1, 2}) {
        // Choosing a level spends its tips flag, so each round needs the flags back; the second
        // Open below leaves them spent on purpose.
        NewRun();
        Open();
        Choose(level);
        ASSERT_TRUE(Active("提示面板")) << level;
        EXPECT_EQ(UI().tipsText[1]->text, "撑到指定时间就算赢");
        EXPECT_FALSE(UI().tipsText[2]->gameObject().activeInHierarchy());
        EXPECT_TRUE(Active("遮罩")) << "the cover stays until the level starts";
        Tap("开始");
        Seconds(0.1);
        EXPECT_EQ(UI()._VsDB->LastAnimationName(), level == 1 ? "NinjiaVsCatBomb" : "NinjiaVsCannon");

        Open();  // left and entered again in the same run
        Choose(level);
        EXPECT_FALSE(Active("提示面板")) << level;
        EXPECT_TRUE(Active("对战"));
    }
}

TEST_F(NinjaFlow, ASecondButtonDuringThePunchDoesNothing) {
    Open();
    Tap("关卡2");
    // Tap takes two frames, so this one lands while the first button's punch is still playing.
    Tap("关卡3");
    Seconds(0.6);
    EXPECT_EQ(UI()._index, 1);
    EXPECT_TRUE(Active("提示面板"));
    EXPECT_TRUE(NinjaUI::Tips2);
}

TEST_F(NinjaFlow, TheTimerShowsTwoDecimalsWithAtLeastTwoDigits) {
    const struct {
        float seconds;
        // Rounding comes before padding: 9.999 rounds to 10.00 and needs no zero, while 0.25 is
        // filled up to 00.25.
        const char* shown;
    } cases[] = {{9.99f, "09.99"}, {10.5f, "10.50"}, {9.5f, "09.50"}, {0.25f, "00.25"}, {9.999f, "10.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NinjaUI::FormatTime(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(NinjaFlow, AHitShowsTheLosePanelAfterTwoSecondsAndAgainReplays) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    auto* level = Manager()._level->GetComponent<NinjaLevel>();
    level->CreateLevel1Fruit();  // it rolls into the ninja, which stands still
    for (int i = 0; i < 60 * 4 && !log.Contains("失败"); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(Manager().resultDecided());
    EXPECT_FALSE(UI()._isStart);
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 1);
    const std::string left = UI()._timeUI->text;
    // 1.9 s and then 0.2 s (114 and 12 frames) bracket the two-second delay of the panel, which is
    // 120 frames.
    Seconds(1.9);
    EXPECT_FALSE(Active("失败界面"));
    EXPECT_EQ(UI()._timeUI->text, left) << "the timer stops at the hit";
    Seconds(0.2);
    EXPECT_TRUE(Active("失败界面"));
    EXPECT_NE(Find("寿司关卡(Clone)"), nullptr) << "the level runs on behind the panel";

    Seconds(0.6);
    Tap("Canvas/失败界面/按钮组/再来一次");
    Frames(1);
    ASSERT_TRUE(ArriveAt(kScene));
    Frames(2);
    EXPECT_TRUE(Active("选关面板"));
    EXPECT_FALSE(Active("失败界面"));
}

TEST_F(NinjaFlow, TimerEndAndHitInOneFrameGiveOneResult) {
    // Both orders are tried because whichever call comes first must decide, and the later one must
    // add no panel, ad or unlock.
    for (const bool winFirst : {true, false}) {
        NinjaTips::TipsBool = false;
        host.ClearCalls();
        Open();
        Play(0);
        if (winFirst) {
            Manager().SetNext();
            Manager().SetAgainUI();
        } else {
            Manager().SetAgainUI();
            Manager().SetNext();
        }
        // Longer than the delay of either panel, so a wrongly queued second one would be visible
        // by now.
        Seconds(3);
        EXPECT_EQ(Active("过关界面"), winFirst);
        EXPECT_EQ(Active("失败界面"), !winFirst);
        EXPECT_EQ(host.Count("LoadMyNativeAd"), 1);
        EXPECT_EQ(Stored(3), winFirst ? 2 : 0);
        // The store survives Open; without this the 2 written by the winning round would still be
        // there when the losing round expects 0.
        engine.store().SetInt(NinjaUI::LevelKey(3), 0);
    }
}

TEST_F(NinjaFlow, OneHitGivesOneLosePanel) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    NinjaPlayer& ninja = *Ninja();
    engine::GameObject& enemy = engine.activeScene()->CreateObject("寿司(Clone)");
    enemy.SetTag("Enemy");
    engine::Collision2D hit;
    hit.gameObject = &enemy;
    // Called by hand twice with no frame between, so the second hit arrives before any delayed
    // action could have run.
    ninja.OnCollisionEnter2D(hit);
    ninja.OnCollisionEnter2D(hit);  // a second enemy, or the same one again, in the same fall
    EXPECT_EQ(log.Count("等待2秒"), 1u);
    EXPECT_EQ(host.Count("LoadMyNativeAd"), 1);
    EXPECT_EQ(log.Count("击打1"), 1u);
}

TEST_F(NinjaFlow, PendingResultPanelsDoNotOutliveAReload) {
    NinjaTips::TipsBool = false;
    Open();
    Play(0);
    Manager().SetAgainUI();
    Frames(1);
    engine.ReloadActiveScene();  // a direct reload (as the language switch does) keeps the runner's actions
    Frames(1);
    // Drops what was logged before the reload, so the checks below see just the lines that a
    // surviving action would write.
    log.Clear();
    // Outlasts the two seconds of the lose panel, so an action still pending would have fired.
    Seconds(2.5);
    EXPECT_FALSE(Active("失败界面"));
    EXPECT_FALSE(log.Contains("执行延时动作"));
    EXPECT_FALSE(log.Contains("失败"));
}

TEST_F(NinjaFlow, ExitGoesBackToTheEntranceInLandscape) {
    NinjaTips::TipsBool = false;
    Open();
    EXPECT_EQ(engine.screen().orientation(), engine::ScreenOrientation::Portrait);
    Play(0);
    Manager().SetAgainUI();
    Seconds(2.2);
    Tap("Canvas/失败界面/按钮组/退出");
    // Checked straight after the tap, before waiting for the entrance scene to arrive.
    EXPECT_EQ(engine.screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(ArriveAt("游戏入口"));
}
