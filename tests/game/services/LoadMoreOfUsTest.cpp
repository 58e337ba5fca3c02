#include "game/services/LoadMoreOfUs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MessageCenter.h"
#include "game/services/UIMoreGameConfig.h"
#include "game/services/UINotifier.h"
#include "scenes/prefabs/MoreGamesPopups.h"
#include "tests/game/services/PromoTestKit.h"

namespace {

int gDisplays = 0;
void OnDisplay(const MessageEntity*) {
    ++gDisplays;
}

constexpr const char* kRecommend = "自动弹出游戏推荐Canvas(Clone)";
constexpr const char* kRate = "自动弹出评分Canvas(Clone)";
constexpr const char* kHint = "自动弹出小游戏点击提示Canvas(Clone)";

/// Plain scenes with the popup timer as the scenes place it, on the real assets.
class LoadMoreOfUsTest : public PromoSceneTest {
protected:
    LoadMoreOfUsTest() { Begin(); }
    /// A new run with the test scenes.
    void Begin() {
        Start(HT_SOURCE_ASSET_DIR);
        gDisplays = 0;
        for (const char* name : {"Plain", "Other"}) {
            e->RegisterScene(name, [](engine::Scene& scene) {
                AddMoreGamesTimer(scene);
                engine::GameObject& notifier = scene.CreateObject("Notifier");
                notifier.SetActive(false);
                notifier.AddComponent<UINotifier>();
            });
        }
        e->RegisterScene("Bare", [](engine::Scene& scene) {
            RegisterMoreGamesPopups(scene.engine());
            scene.CreateObject("LoadMoreOfUs").AddComponent<LoadMoreOfUs>();
        });
        MessageCenter::AddMsgListener(MsgKeys::UIMoreMgr_Display, DelMessageDelivery::Bind<&OnDisplay>());
    }
    /// Plays `seconds` of unscaled time in long frames.
    void Play(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            e->Step(0.25);
        }
    }
    int Events(const char* event) const {
        int n = 0;
        for (const engine::HostCall& c : host->calls()) {
            n += c.method == "PageBegin" && c.argument == event ? 1 : 0;
        }
        return n;
    }
    bool Exists(const char* name) const {
        for (size_t i = 0; i < e->activeScene()->rootCount(); ++i) {
            if (e->activeScene()->root(i)->name() == name) {
                return true;
            }
        }
        return false;
    }
    void DestroyPopup(const char* name) {
        engine::GameObject* popup = FindPath(name);
        ASSERT_NE(popup, nullptr) << name;
        e->Destroy(*popup);
        e->Step(1.0 / 60);
    }
    void ShowNotifier(bool shown) { FindPath("Notifier")->SetActive(shown); }
};

TEST_F(LoadMoreOfUsTest, PopupsComeOncePerRunWhenTheirPlayTimeHasComeAndTheGameIsPaused) {
    Open("Plain");
    Play(100);
    e->LoadScene("Other");  // the timer lives across scene loads and goes on counting
    Play(100);
    EXPECT_FALSE(Exists(kRecommend));  // 200 s of play, but no suitable moment yet

    e->SetTimeScale(0);
    e->Step(1.0 / 60);
    EXPECT_TRUE(Exists(kRecommend));
    EXPECT_FALSE(Exists(kRate));
    EXPECT_EQ(Events("Lotus1_Default"), 1);
    DestroyPopup(kRecommend);
    Play(200);  // paused: no play time passes, and the recommendation does not come again
    EXPECT_FALSE(Exists(kRecommend));

    e->SetTimeScale(1);
    Play(159);
    e->SetTimeScale(0);
    e->Step(1.0 / 60);
    EXPECT_FALSE(Exists(kRate));  // 359 s of play
    e->SetTimeScale(1);
    Play(2);
    EXPECT_FALSE(Exists(kRate));
    e->SetTimeScale(0);
    e->Step(1.0 / 60);
    EXPECT_TRUE(Exists(kRate));
    EXPECT_FALSE(Exists(kRecommend));
    EXPECT_EQ(Events("Lotus1_Default"), 2);
}

TEST_F(LoadMoreOfUsTest, AnOpenNotifiedPanelIsASuitableMoment) {
    Open("Plain");
    Play(181);
    EXPECT_FALSE(Exists(kRecommend));
    ShowNotifier(true);
    e->Step(1.0 / 60);
    EXPECT_TRUE(Exists(kRecommend));
    ShowNotifier(false);
    Play(200);
    EXPECT_FALSE(Exists(kRate));  // the panel closed again
    ShowNotifier(true);
    e->Step(1.0 / 60);
    EXPECT_TRUE(Exists(kRate));
}

// The levels that clear the whole bus drop the timer's handlers, and nothing registers them again: a
// panel opened afterwards no longer makes a suitable moment, while a pause still does.
TEST_F(LoadMoreOfUsTest, AClearedBusLeavesOnlyThePauseAsASuitableMoment) {
    Open("Plain");
    MessageCenter::ClearMsgListener();
    Play(181);
    ShowNotifier(true);
    e->Step(1.0 / 60);
    EXPECT_FALSE(Exists(kRecommend));
    e->SetTimeScale(0);
    e->Step(1.0 / 60);
    EXPECT_TRUE(Exists(kRecommend));
}

TEST_F(LoadMoreOfUsTest, TheMiniGameHintComesOnTheMainSceneOnly) {
    const struct {
        const char* scene;
        bool hint;
    } cases[] = {
        {"Bare", false},   // the built-in main scene is none of this app's
        {"Plain", false},  // the scenes name the entrance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Begin();
        Open(c.scene);
        Play(300);
        EXPECT_EQ(Exists(kHint), c.hint);
        EXPECT_EQ(gDisplays, 0);
        EXPECT_EQ(Events("Lotus1_Default"), 0);
    }
}

TEST_F(LoadMoreOfUsTest, OnTheMainSceneTheHintOpensTheShortcutsSpeaksAndGoes) {
    Open("Plain");
    LoadMoreOfUs::Instance().mainSceneName = "Plain";
    Play(239.5);
    EXPECT_FALSE(Exists(kHint));
    Play(0.5);
    EXPECT_TRUE(Exists(kHint));
    EXPECT_EQ(gDisplays, 1);
    EXPECT_EQ(Events("Lotus1_Default"), 1);
    Play(3.5);
    EXPECT_TRUE(Exists(kHint));
    Play(1);
    EXPECT_FALSE(Exists(kHint));
    Play(300);
    EXPECT_EQ(gDisplays, 1);  // once per run
}

}  // namespace
