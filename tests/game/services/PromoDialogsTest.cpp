/*
 * Plays the game's real scenes headless and taps through the rating, recommendation, like-us and
 * contact-us popups, checking which host calls each answer makes and which time scale it leaves
 * behind. The scene tests share the engine, recording host and log of PromoSceneTest. Recorded
 * calls are cleared just before the tap under test, so a call from an earlier step cannot satisfy
 * a later check. The last test builds a bare fan of shortcuts by hand in an engine of its own and
 * drives it through MessageCenter, whose listeners are static and are therefore cleared at both
 * ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/services/UIMoreMgr.h"
#include "tests/game/services/PromoTestKit.h"

namespace {

class PromoDialogsTest : public PromoSceneTest {
protected:
    // Registers on the voice manager that exists at the moment of the call, so it comes after the
    // scene is opened. Without a manager nothing is recorded and voiceLines stays empty.
    void HearVoices() {
        if (VoiceManager* voices = VoiceManager::Instance.Get()) {
            voices->AddVoiceObserver([this](const std::string& name) { voiceLines.push_back(name); });
        }
    }
    /// A new run's entrance with its fan-out spread out.
    void OpenFanOut() {
        Start(HT_SOURCE_ASSET_DIR);
        OpenEntranceMenus();
        Tap("更多");
        Seconds(1);
    }
    std::vector<std::string> voiceLines;
};

TEST_F(PromoDialogsTest, TheRatePopupAsksForFiveStarsAndGoesOnEitherAnswer) {
    const struct {
        const char* answer;
        std::vector<std::string> host;
    } cases[] = {{"评分好", {"RateMe"}}, {"评分不要", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Open("TestLevel");
        HearVoices();
        Tap("暂停");
        // Cleared after the pause tap, so that what is checked below comes from the popup and its
        // answer.
        log.Clear();
        host->ClearCalls();
        e->Instantiate("自动弹出评分Canvas");
        Frames(1);
        EXPECT_TRUE(Active("评分遮罩"));
        EXPECT_TRUE(log.Contains("RateUsCanvas-》Show"));
        EXPECT_EQ(voiceLines.back(), "可以给我们五个星星支持吗");
        Tap(c.answer);
        EXPECT_EQ(host->Methods(), c.host);
        // An instantiated copy is named with the suffix (Clone). FindPath finds hidden objects
        // too, so null means the popup is gone and not merely switched off.
        EXPECT_EQ(FindPath("自动弹出评分Canvas(Clone)"), nullptr);
        EXPECT_FLOAT_EQ(TimeScale(), 0);  // still paused under the pause panel
        EXPECT_TRUE(Active("暂停界面"));
    }
}

// The popup comes while the game is paused: its store links and its close button keep that pause, where
// the opener's fixed time scale of 1 used to run the game on under its pause panel.
TEST_F(PromoDialogsTest, TheRecommendationShowsDistinctAppsAndKeepsThePauseItCameIn) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        // A fresh run for each round, so the pause of the first round cannot leak into the second.
        Start(HT_SOURCE_ASSET_DIR);
        Open("TestLevel");
        if (paused) {
            Tap("暂停");
        }
        e->Instantiate("自动弹出游戏推荐Canvas");
        Frames(1);
        engine::GameObject* board = FindPath("自动弹出游戏推荐Canvas(Clone)/面板");
        ASSERT_NE(board, nullptr);
        std::set<std::string> names;
        std::vector<engine::GameObject*> slots;
        for (size_t i = 0; i < board->childCount(); ++i) {
            // A child with an Icon is an app slot; the board's other children are passed over.
            if (board->child(i)->FindChild("Icon") != nullptr) {
                slots.push_back(board->child(i));
                names.insert(board->child(i)->name());
            }
        }
        ASSERT_EQ(slots.size(), 3u);
        // The set drops repeated names, so three names for three slots means that no app is
        // offered twice.
        EXPECT_EQ(names.size(), 3u);
        for (engine::GameObject* slot : slots) {
            host->ClearCalls();
            // Tap would look the object up by name; the screen position of this very slot leaves
            // no doubt which one is hit. The popup has to stay open after a store link, or the
            // next slot could not be tapped.
            TapAt(engine::ObjectToScreen(*e, *slot));
            ASSERT_EQ(StorePages().size(), 1u);
            EXPECT_FLOAT_EQ(TimeScale(), paused ? 0 : 1);
        }
        Tap("关闭推荐");
        EXPECT_EQ(FindPath("自动弹出游戏推荐Canvas(Clone)"), nullptr);
        EXPECT_FLOAT_EQ(TimeScale(), paused ? 0 : 1);
        EXPECT_EQ(Active("暂停界面"), paused);
    }
}

// Their buttons used to set the time scale to 1, resuming a game that was paused when they opened.
TEST_F(PromoDialogsTest, LikeUsAndContactUsCallTheHostAndGiveBackTheTimeScaleTheyFound) {
    // An empty host list marks an answer that just closes its panel.
    const struct {
        const char* shortcut;
        const char* panel;
        const char* button;
        std::vector<std::string> host;
    } cases[] = {
        {"喜欢我们", "喜欢我们面板", "喜欢按钮", {"RateMe"}},
        {"喜欢我们", "喜欢我们面板", "以后再说", {}},
        {"联系我们", "联系我们面板", "发邮件", {"SendEmail"}},
        {"联系我们", "联系我们面板", "发QQ", {"SendQQMsg"}},
        {"联系我们", "联系我们面板", "关闭联系", {}},
    };
    OpenFanOut();  // it stays spread out while the panels come and go
    for (const auto& c : cases) {
        // A button that simply set the time scale to 1 would pass the first round; the round at 0
        // tells giving back from setting.
        for (const float found : {1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(c.button) + " at time scale " + std::to_string(found));
            e->SetTimeScale(found);
            Tap(c.shortcut);
            ASSERT_TRUE(Active(c.panel));
            host->ClearCalls();
            Tap(c.button);
            EXPECT_EQ(host->Methods(), c.host);
            EXPECT_FLOAT_EQ(TimeScale(), found);
            EXPECT_FALSE(Active(c.panel));
            e->SetTimeScale(1);
        }
    }
}

TEST(UIMoreMgrTest, TogglingTwiceGathersTheShortcutsAndTheNeighbourBack) {
    MessageCenter::ClearMsgListener();
    engine::LogCapture log;
    engine::Engine e;
    // The fan's moves are tweens, which need a manager on this engine to advance them.
    engine::TweenManager tweens(e);
    engine::GameObject& root = e.CreateObject("Fan");
    engine::RectTransform& neighbour = engine::CreateUIChild(root, "小游戏");
    neighbour.SetAnchoredPosition({120, 30});
    std::vector<engine::Weak<engine::GameObject>> spots, items;
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform& spot = engine::CreateUIChild(root, "位置" + std::to_string(i));
        spot.SetAnchoredPosition({0, 150.0f * (i + 1)});
        spots.emplace_back(&spot.gameObject());
        items.emplace_back(&engine::CreateUIChild(root, "快捷" + std::to_string(i)).gameObject());
    }
    engine::RectTransform& button = engine::CreateUIChild(root, "更多");
    button.gameObject().AddComponent<engine::Button>();
    auto& fan = button.gameObject().AddComponent<UIMoreMgr>();
    // The fields are filled before the first frame, by the end of which the fan has shrunk its
    // items to scale 0. The lists hold weak references, so the objects still belong to the engine.
    fan._trans = spots;
    fan._Items = items;
    fan._goMiniGame = &neighbour;
    e.StepFrames(1);
    for (auto& item : items) {
        EXPECT_EQ(item.Get()->transform().localScale().x, 0);
    }

    const MessageEntity empty(std::nullopt, {});
    // The message and the button's click work the same switch: this first use opens the fan, the
    // click further down closes it.
    MessageCenter::DispatchMessage(MsgKeys::UIMoreMgr_Display, empty);
    e.StepFrames(40);
    EXPECT_TRUE(fan._isShow);
    EXPECT_TRUE(log.Contains("UIMoreMgr_Display推荐小游戏功能"));
    for (int i = 0; i < 2; ++i) {
        // Each item travels to its own spot: item 0 to a height of 150, item 1 to 300.
        EXPECT_NEAR(items[i].Get()->transform().localPosition().y, 150.0f * (i + 1), 0.01f);
        EXPECT_NEAR(items[i].Get()->transform().localScale().x, 1, 0.001f);
    }
    EXPECT_NEAR(neighbour.anchoredPosition().x, UIMoreMgr::kNeighbourOpenX, 0.01f);

    // Invoked directly, so the click needs no pointer input and no hit test.
    button.gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    e.StepFrames(40);
    EXPECT_FALSE(fan._isShow);
    for (auto& item : items) {
        EXPECT_NEAR(item.Get()->transform().localPosition().y, 0, 0.01f);
        EXPECT_NEAR(item.Get()->transform().localScale().x, 0, 0.001f);
    }
    // The neighbour returns to the x of 120 it was given above, so the fan must have kept its
    // starting place.
    EXPECT_NEAR(neighbour.anchoredPosition().x, 120, 0.01f);
    MessageCenter::ClearMsgListener();
}

}  // namespace
