/*
 * Drives the level manager through its ten levels without steering a block: a win is injected as a
 * message on the static message bus, and the panel buttons are invoked directly. After the
 * message, frames are stepped until the victory panel shows; the next-level button then leads to
 * the next level or, on the first win of a run, to the finale. The static gamebool chooses between
 * those two and outlives a scene reload. The kit sets it to true for each test, so tests about
 * later levels clear it before they open the scene.
 */
#include "game/levels/colourblock/ColorBlockManager.h"

#include "engine/ui/Text.h"
#include "game/shell/SceneMgr.h"
#include "tests/game/levels/colourblock/ColorBlockKit.h"

namespace {

// These counters are globals because the listeners are plain functions bound without an object.
// They keep their values between tests, so a test zeroes its counter before it adds the listener.
int gAddLevelindex = 0;
int gShowPlayer = 0;
void CountAddLevelindex(const MessageEntity*) {
    ++gAddLevelindex;
}
void CountShowPlayer(const MessageEntity* msg) {
    // Counts only requests to show the block. A null message, a first value that is not a bool, or
    // false leaves the counter alone.
    if (const bool* show = msg != nullptr ? msg->Get<bool>(0) : nullptr; show != nullptr && *show) {
        ++gShowPlayer;
    }
}

class ColorBlockManagerTest : public ColorBlockKit {
protected:
    std::string Label(const char* name) { return Get<engine::Text>(std::string("色块界面/") + name).text; }

    /// A win as the block reports it, then the death of the boss, up to the victory panel.
    void Win() {
        const MessageEntity won(std::nullopt, {true});
        MessageCenter::DispatchMessage(MsgKeys::OnLevelManager, won);
        // Gives the boss's death up to 600 frames, ten seconds at 1/60 s, and stops as soon as the
        // panel is up.
        for (int i = 0; i < 600 && !Obj("色块面板/胜利界面").activeSelf(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Obj("色块面板/胜利界面").activeSelf());
    }
};

TEST_F(ColorBlockManagerTest, TheSceneOpensOnLevelOneWithItsLabelsAndTheVoiceLine) {
    Open();
    EXPECT_EQ(Label("关卡数"), "1");
    EXPECT_EQ(Label("目标"), "20");
    EXPECT_EQ(Label("得分"), "0");
    for (int i = 0; i < ColorBlockManager::kLevelCount; ++i) {
        EXPECT_EQ(Obj("关卡" + std::to_string(i + 1)).activeSelf(), i == 0) << i;
    }
    // The goal of 20 is a number of rows, and a row has five germs, so the column holds 100.
    EXPECT_EQ(Column(0).blockCount, 20 * 5);
    EXPECT_TRUE(Block().activeSelf());
    EXPECT_FALSE(Obj("色块面板/胜利界面").activeSelf());
    EXPECT_FALSE(Obj("色块面板/失败界面").activeSelf());
    EXPECT_FALSE(Obj("牙斑菌王倒下").activeSelf());
}

TEST_F(ColorBlockManagerTest, TenWinsThroughTheManagerSendOneAddLevelindexAndLoadLevelSelectionOnce) {
    ColorBlockManager::gamebool = false;  // a later visit of the run: no finale on the way
    Open();
    gAddLevelindex = 0;
    MessageCenter::AddMsgListener(MsgKeys::AddLevelindex, DelMessageDelivery::Bind<&CountAddLevelindex>());
    // Samples the first, a middle and the last level. The level here is zero-based while the label
    // is one-based, so index 4 must read "5".
    const struct {
        int level;
        const char* number;
        const char* target;
    } labels[] = {{0, "1", "20"}, {4, "5", "60"}, {9, "10", "110"}};
    for (int level = 0; level < ColorBlockManager::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        for (const auto& l : labels) {
            if (l.level == level) {
                EXPECT_EQ(Label("关卡数"), l.number);
                EXPECT_EQ(Label("目标"), l.target);
            }
        }
        EXPECT_TRUE(Obj("关卡" + std::to_string(level + 1)).activeSelf());
        Win();
        // The tenth win has no next level to open, so the button is left for the check after the
        // loop.
        if (level < ColorBlockManager::kLevelCount - 1) {
            Click("色块面板/胜利界面/下一关");
            Frames(1);
            EXPECT_FALSE(Obj("关卡" + std::to_string(level + 1)).activeSelf());
            EXPECT_TRUE(Block().activeSelf());
        }
    }
    // Ten wins were reported, yet the message goes out once: it belongs to finishing the last
    // level, not to each win.
    EXPECT_EQ(gAddLevelindex, 1);
    EXPECT_EQ(log.Count("已经完成所有关卡"), 1u);
    EXPECT_EQ(Lines("胜利"), 10u);
    // The next-level button does nothing on the tenth level.
    Click("色块面板/胜利界面/下一关");
    EXPECT_EQ(Manager().levelindex, 9);
    // Brackets the delay before the scene change: still in the level after 1.9 s, gone by 4.9 s.
    // The further three seconds would expose a second load.
    Seconds(1.9);
    EXPECT_EQ(engine.activeSceneName(), ColorBlockManager::kSceneName);
    Seconds(3);
    EXPECT_EQ(engine.activeSceneName(), "关卡选择");
    Seconds(3);
    EXPECT_EQ(log.Count("scene 关卡选择 loaded"), 1u);
    EXPECT_EQ(log.Count("scene SceneLoading loaded"), 0u);  // straight there, not through the loading screen
}

TEST_F(ColorBlockManagerTest, BothReturnButtonsGoBackToLevelSelectionThroughTheLoadingScreen) {
    for (const char* button : {"色块面板/胜利界面/胜利返回", "色块面板/失败界面/失败返回"}) {
        SCOPED_TRACE(button);
        // SceneMgr is a singleton and both buttons request the same scene. Without this reset, the
        // second pass could succeed on the name left by the first; the log is cleared below for
        // the same reason.
        SceneMgr::Instance().SceneName.reset();
        Open();
        Click(button);
        EXPECT_EQ(SceneMgr::Instance().SceneName, "关卡选择");
        EXPECT_TRUE(log.Contains("加载场景 关卡选择"));
        log.Clear();
    }
}

TEST_F(ColorBlockManagerTest, EvenLevelWinsLogTheirAdLineOncePerWin) {
    ColorBlockManager::gamebool = false;
    Open();
    // Wins levels 1 to 4. Only 2 and 4 are even, hence two lines.
    for (int level = 0; level < 4; ++level) {
        Win();
        Click("色块面板/胜利界面/下一关");
        Frames(1);
    }
    EXPECT_EQ(log.Count("偶数关卡胜利广告"), 2u);
}

TEST_F(ColorBlockManagerTest, TheFirstWinRaisesLevelindexToFourAndPlaysTheFinaleOnce) {
    const struct {
        int stored;
        // The stored progress is raised to at least 4 and never lowered: 2 becomes 4, while 5
        // stays 5.
        int expected;
    } cases[] = {{2, 4}, {3, 4}, {4, 4}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The finale of the previous case has cleared the flag, so it must be set again or this
        // case would go on to level 2 instead.
        ColorBlockManager::gamebool = true;
        engine.store().SetInt("Levelindex", c.stored);
        log.Clear();
        Open();
        Win();
        EXPECT_EQ(engine.store().GetInt("Levelindex"), c.stored);  // not before the button
        Click("色块面板/胜利界面/下一关");
        EXPECT_EQ(engine.store().GetInt("Levelindex"), c.expected);
        EXPECT_EQ(log.Count("结束动画：色块游戏"), 1u);
        EXPECT_TRUE(log.Contains("已经完成第一关"));
        EXPECT_FALSE(ColorBlockManager::gamebool);
    }
}

TEST_F(ColorBlockManagerTest, RegressionLevelsTwoToTenAreReachableAfterTheFirstWinOfTheRun) {
    Open();
    Win();
    Click("色块面板/胜利界面/下一关");  // the first win of the run: the finale
    ASSERT_EQ(log.Count("结束动画：色块游戏"), 1u);
    // The finale goes back to level selection; the child comes again and wins the first level again.
    Open();
    // Opening the scene again does not restore gamebool, so this second win takes the ordinary
    // path to level 2.
    Win();
    Click("色块面板/胜利界面/下一关");
    Frames(1);
    EXPECT_EQ(log.Count("结束动画：色块游戏"), 1u);
    EXPECT_EQ(Manager().levelindex, 1);
    EXPECT_TRUE(Obj("关卡2").activeSelf());
    EXPECT_EQ(Get<engine::Text>("色块界面/关卡数").text, "2");
    EXPECT_EQ(Get<engine::Text>("色块界面/目标").text, "30");
    EXPECT_EQ(engine.activeSceneName(), ColorBlockManager::kSceneName);
}

TEST_F(ColorBlockManagerTest, RegressionHiddenLevelsNeitherReplayNorBreak) {
    ColorBlockManager::gamebool = false;
    Open();
    Win();
    Click("色块面板/胜利界面/下一关");
    Frames(2);
    ColorBlockTargetNumbers& hidden = Column(0);
    const size_t children = hidden.gameObject().childCount();
    // Child 0 of a column is not a germ holder, so child 3 is the holder of the third germ, and
    // its first child is the germ itself.
    engine::GameObject* germ = hidden.gameObject().child(3)->child(0);
    gShowPlayer = 0;
    // Added after the switch to level 2, so that the message bringing the block back for the new
    // level is not counted.
    MessageCenter::AddMsgListener(MsgKeys::OnSetPlayerActive, DelMessageDelivery::Bind<&CountShowPlayer>());

    // A replay of the level in play, and a break at the y of a hidden germ.
    const MessageEntity at(std::nullopt, {germ->transform().position().y});
    MessageCenter::DispatchMessage(MsgKeys::OnDBPlayTar, at);
    MessageCenter::DispatchMessage(MsgKeys::OnAgainLevelTarNum, nullptr);
    // Longer than the replay's wait of nearly two seconds, so a hidden column that wrongly took
    // part would have sent its own message by now.
    Seconds(2.5);
    EXPECT_EQ(hidden.gameObject().childCount(), children);
    EXPECT_FALSE(germ->GetComponent<ColorBlockTarget>()->breaking());
    EXPECT_EQ(gShowPlayer, 1);  // from the level in play only
}

}  // namespace
