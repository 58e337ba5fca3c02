#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigManagerByJson.h"
#include "game/services/MoreOfUsCanvas.h"
#include "game/services/UI_ExitGame.h"
#include "tests/game/services/PromoTestKit.h"

namespace {

/// The entrance on a list of five apps (one more than the column's four slots).
class MoreGamesEntranceTest : public PromoSceneTest {
protected:
    MoreGamesEntranceTest() { Start(assets.Path()); }

    engine::GameObject& Column() const { return *FindPath("TGCanvas/更多游戏图标"); }
    std::vector<engine::GameObject*> Slots() const {
        std::vector<engine::GameObject*> out;
        for (size_t i = 0; i < Column().childCount(); ++i) {
            out.push_back(Column().child(i));
        }
        return out;
    }
    engine::GameObject* PanelGroup() const {
        return e->Find("MoreGamesCanvas/更多游戏面板/面板/Viewport/Content/Group");
    }
    void OpenPanel() {
        Tap("更多");
        Seconds(1);
        Tap("更多游戏");
        Frames(2);
    }
    void TapPanelItem(size_t index) {
        engine::GameObject* item = PanelGroup()->child(index);
        ASSERT_NE(item, nullptr);
        // The list scrolls; put the item in view first.
        TapAt(engine::ObjectToScreen(*e, *item));
    }

    PromoAssets assets{AppsConfig(5)};
};

TEST_F(MoreGamesEntranceTest, TheColumnRisesAfterTheCartoonWithDistinctAppsEachOpeningItsOwnPage) {
    Open("游戏入口");
    for (engine::GameObject* slot : Slots()) {
        EXPECT_FALSE(slot->activeSelf());  // waiting below the screen until the menus appear
    }
    Tap("跳过");
    Seconds(2);

    std::set<std::string> names;
    const std::vector<engine::GameObject*> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(slots[i]->activeInHierarchy());
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(*slots[i]).anchoredPosition().y, 140.0f * (i + 1));
        EXPECT_TRUE(names.insert(slots[i]->name()).second);
        EXPECT_EQ(slots[i]->child(0)->GetComponent<engine::Image>()->sprite.texture,
                  "Sprite/MoreGames/DinoPark");
    }
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind("应用", 0), 0u) << name;
    }
    for (engine::GameObject* slot : slots) {
        SCOPED_TRACE(slot->name());
        host->ClearCalls();
        TapAt(engine::ObjectToScreen(*e, *slot));
        const std::string number = slot->name().substr(std::string("应用").size());
        EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.example.app" + number}));
        EXPECT_FLOAT_EQ(TimeScale(), 1);
    }
}

TEST_F(MoreGamesEntranceTest, ThePanelListsEveryAppInOrderInTheCurrentLanguage) {
    for (const bool chinese : {true, false}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Start(assets.Path());
        LanguageLocalization::SetLanguage(chinese ? "Chinese" : "English", false);
        LanguageMgr::_isFirstTimeSetLanguage = false;  // as a run that has set its language
        OpenEntranceMenus();
        OpenPanel();
        ASSERT_TRUE(Active("更多游戏面板"));
        ASSERT_EQ(PanelGroup()->childCount(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            engine::GameObject* item = PanelGroup()->child(i);
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(item->name(), "应用" + n);
            EXPECT_EQ(item->FindChild("Name")->GetComponent<engine::Text>()->text,
                      chinese ? "应用" + n : "App " + n);
        }
        // Two items fit the content as it was made; each further one widens it by 450.
        EXPECT_FLOAT_EQ(FindPath("MoreGamesCanvas/更多游戏面板/面板/Viewport/Content")
                            ->GetComponent<engine::RectTransform>()
                            ->sizeDelta()
                            .x,
                        450 * 5);
        Tap("关闭更多游戏");
        Frames(1);
        EXPECT_FALSE(Active("更多游戏面板"));
        // Opened again, it keeps its items.
        Tap("更多游戏");
        Frames(2);
        EXPECT_EQ(PanelGroup()->childCount(), 5u);
    }
}

// The first tap of the app's life shows the hint; the hint jumps to the store on a press or after 4 s,
// and only once: its timed jump also used to fire after a press, opening the store a second time.
TEST_F(MoreGamesEntranceTest, TheFirstTapShowsTheHintWhichOpensTheStoreExactlyOnce) {
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "waited");
        Start(assets.Path());
        log.Clear();
        OpenEntranceMenus();
        OpenPanel();
        TapPanelItem(1);
        EXPECT_TRUE(Active("首次提示"));
        EXPECT_TRUE(StorePages().empty());
        EXPECT_EQ(e->store().GetString(MoreOfUsCanvas::kFirstOpenKey), "NO");
        if (press) {
            Seconds(1);
            e->input().QueuePointerDown({960, 100});
            e->Step(1.0 / 60);
            EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.example.app2"}));
            e->input().QueuePointerUp({960, 100});
        } else {
            Seconds(3.9);
            EXPECT_TRUE(StorePages().empty());
            Seconds(0.2);
        }
        EXPECT_FALSE(Active("首次提示"));
        Seconds(5);
        EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.example.app2"}));
        EXPECT_EQ(log.Count("真正跳转到应用市场:com.example.app2"), 1u);

        // Every later tap opens the store at once.
        host->ClearCalls();
        TapPanelItem(0);
        EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.example.app1"}));
        EXPECT_FALSE(Active("首次提示"));
    }
}

TEST_F(MoreGamesEntranceTest, TheStoredFirstTimeFlagIsReadInAnyLetterCase) {
    const struct {
        const char* stored;  // none: nothing stored yet
        bool hint;
    } cases[] = {{nullptr, true}, {"YES", true}, {"yes", true}, {"Yes", true}, {"NO", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
        Start(assets.Path());
        if (c.stored != nullptr) {
            e->store().SetString(MoreOfUsCanvas::kFirstOpenKey, c.stored);
        }
        OpenEntranceMenus();
        OpenPanel();
        TapPanelItem(0);
        EXPECT_EQ(Active("首次提示"), c.hint);
        EXPECT_EQ(StorePages().size(), c.hint ? 0u : 1u);
        EXPECT_EQ(e->store().GetString(MoreOfUsCanvas::kFirstOpenKey), c.hint ? "NO" : c.stored);
    }
}

/// The entrance on a list that is not valid JSON.
class MoreGamesMalformedListTest : public PromoSceneTest {
protected:
    MoreGamesMalformedListTest() { Start(assets.Path()); }

    PromoAssets assets{R"({"SpreadUIList": [{"Name": "恐龙乐园", )"};
};

// A list that cannot be read used to reach its first reader as an error in the middle of its set-up.
// Now every reader gets an empty list: the column stays down, the panel is empty, the exit dialog
// advertises nothing and its go button does nothing.
TEST_F(MoreGamesMalformedListTest, AMalformedListLeavesNothingHalfSetUp) {
    OpenEntranceMenus();
    EXPECT_EQ(log.Count("更多游戏列表读取失败"), 1u);
    engine::GameObject* column = e->Find("TGCanvas/更多游戏图标");
    ASSERT_NE(column, nullptr);
    for (size_t i = 0; i < column->childCount(); ++i) {
        EXPECT_FALSE(column->child(i)->activeSelf());
    }
    Tap("更多");
    Seconds(1);
    Tap("更多游戏");
    Frames(2);
    EXPECT_TRUE(Active("更多游戏面板"));
    EXPECT_EQ(e->Find("MoreGamesCanvas/更多游戏面板/面板/Viewport/Content/Group")->childCount(), 0u);
    Tap("关闭更多游戏");
    Frames(2);

    PressBack();
    ASSERT_TRUE(Active("退出游戏界面"));
    EXPECT_FALSE(Active("推荐图标"));
    Tap("去看看");
    EXPECT_TRUE(StorePages().empty());
    EXPECT_TRUE(Active("退出游戏界面"));
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    EXPECT_EQ(log.Count("更多游戏列表读取失败"), 1u);
}

}  // namespace
