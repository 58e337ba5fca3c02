/*
 * Follows the closing animation of a level from the message that starts it to the change of scene.
 * Finish dispatches a level key, GameEnd spawns the matching template under itself, and its
 * Game_Animations runs title, left character and right character while VoiceManager speaks three
 * lines. The finale leaves for level selection once both the animation and the voice list are
 * done, or at once when skip is tapped. Leaving also sets PlayTimes in the store if it was still
 * zero. Timings in the tests depend on the voice lengths handed to Open, so changing those shifts
 * the expected moments.
 */
#include "game/shell/Game_Animations.h"

#include <algorithm>

#include "engine/anim/ClipAnimator.h"
#include "engine/core/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/VoiceManager.h"
#include "game/shell/GameEnd.h"
#include "game/shell/SceneMgr.h"
#include "scenes/prefabs/FinaleTemplates.h"
#include "tests/game/shell/LevelFrameTestKit.h"

namespace {

class FinaleTest : public LevelFrameTest {
protected:
    void Open(const std::vector<Voice>& voices = DefaultVoices()) {
        LevelFrameTest::Open(voices);
        VoiceManager* voice = VoiceManager::Instance.Get();
        ASSERT_NE(voice, nullptr);
        // The observer is added once the level is open and also hears lines from before the
        // finale; tests that compare the whole list clear played first where that matters.
        voice->AddVoiceObserver([this](const std::string& name) { played.push_back(name); });
    }

    GameEnd& End() { return *e->Find("GameEnd")->GetComponent<GameEnd>(); }

    static void Finish(const std::string& key) {
        const MessageEntity msg(key, {});
        MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, msg);
    }

    // Null until a known key has spawned a template, so callers check it before use or rely on a
    // Finish just made.
    Game_Animations* Finale() {
        engine::GameObject* obj = End()._obj.Get();
        return obj != nullptr ? obj->GetComponent<Game_Animations>() : nullptr;
    }

    bool InLevel() const { return e->activeSceneName() == "Level"; }

    std::vector<std::string> played;
};

// Ties a level key to its position in the template list and to its voice lines. The lines run on
// from row to row, so row i starts at 59 + 3i: row 3 starts at 68.
struct Row {
    const char* key;
    size_t templateIndex;
    std::vector<std::string> voices;
};

const Row kTable[] = {
    {"食物健康", 0, {"59", "60", "61"}}, {"刷牙游戏", 1, {"62", "63", "64"}},
    {"色块游戏", 2, {"65", "66", "67"}}, {"牙医游戏", 3, {"68", "69", "70"}},
    {"美容游戏", 4, {"71", "72", "73"}},
};

TEST_F(FinaleTest, EachLevelKeySpawnsItsTemplateUnderGameEndAndPlaysItsThreeLines) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.key);
        std::vector<Voice> voices;
        for (const std::string& v : row.voices) {
            // Half a second per line makes 1.5 s for three, which the 1.6 s step below just
            // covers.
            voices.push_back({v, 0.5});
        }
        Open(voices);
        played.clear();
        Finish(row.key);
        engine::GameObject* spawned = End()._obj.Get();
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->prefabName(), FinaleTemplateNames()[row.templateIndex]);
        EXPECT_EQ(End().prefAnimations[row.templateIndex], FinaleTemplateNames()[row.templateIndex]);
        EXPECT_EQ(spawned->parent(), &End().gameObject());
        EXPECT_NE(spawned->GetComponent<Game_Animations>(), nullptr);
        EXPECT_TRUE(log.Contains(std::string("结束动画：") + row.key));
        Seconds(1.6);
        EXPECT_EQ(played, row.voices);
        Close();
    }
}

TEST_F(FinaleTest, ALevelLineStillPlayingNeitherMixesIntoNorEndsTheFinalesList) {
    std::vector<Voice> voices = DefaultVoices();
    voices.push_back({"关卡的话", 1.0});
    Open(voices);
    // The level's list still has \"65\" to come. If the finale added to that list instead of
    // replacing it, \"65\" would turn up among the finale's lines.
    VoiceManager::Instance->PlayVoices({"关卡的话", "65"});
    Seconds(0.2);
    played.clear();
    Finish("刷牙游戏");
    Seconds(3);
    EXPECT_EQ(played, (std::vector<std::string>{"62", "63", "64"}));
}

TEST_F(FinaleTest, AKeyOutsideTheTableIsLoggedAndDoesNothing) {
    Open();
    Finish("忍者小游戏");
    // A null message must be tolerated as well, and must spawn nothing.
    MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, nullptr);
    EXPECT_EQ(End()._obj.Get(), nullptr);
    EXPECT_EQ(End().gameObject().childCount(), 0u);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(log.Contains("没有关卡“忍者小游戏”的结束动画"));
}

TEST_F(FinaleTest, TheColoursArePickedFromTheListsAndEmptyListsKeepTheTemplatesColours) {
    Open();
    const engine::Color mint = engine::Color::Rgb(0xb8, 0xf0, 0xc0);
    const engine::Color pink = engine::Color::Rgb(0xff, 0xc0, 0xd6);
    // With a single entry in each list there is only one colour to pick, which makes the result
    // predictable.
    End().colors = {mint};
    End().BtnColors = {pink};
    Finish("色块游戏");
    Game_Animations* finale = Finale();
    ASSERT_NE(finale, nullptr);
    ASSERT_EQ(finale->imgs.size(), 3u);
    for (const auto& img : finale->imgs) {
        EXPECT_EQ(img->color(), mint);
    }
    EXPECT_EQ(finale->_btnSkip->gameObject().GetComponent<engine::Image>()->color(), pink);

    Open();
    End().colors.clear();
    End().BtnColors.clear();
    Finish("色块游戏");
    finale = Finale();
    ASSERT_NE(finale, nullptr);
    for (const auto& img : finale->imgs) {
        EXPECT_EQ(img->color(), engine::Color::White());
    }
    EXPECT_EQ(finale->_btnSkip->gameObject().GetComponent<engine::Image>()->color(), engine::Color::White());
}

TEST_F(FinaleTest, TitleThenLeftThenRightThenItWaitsForTheLastVoiceLine) {
    Open();
    Finish("食物健康");
    Game_Animations* finale = Finale();
    ASSERT_NE(finale, nullptr);
    engine::GameObject* left = &finale->animationLeft->gameObject();
    engine::GameObject* right = &finale->animationRight->gameObject();
    EXPECT_FALSE(left->activeSelf());  // hidden until the title is done
    EXPECT_FALSE(right->activeSelf());
    e->StepFrames(1);
    EXPECT_TRUE(finale->_txtTitle->gameObject().activeSelf());
    // The steps add up to checks at about 0.5, 0.9, 4.0, 7.1, 8.1 and 9.3 s. They fall on either
    // side of the title's end at 0.8 s, the dances' ends near 3.8 and 6.8 s and the voices' end at
    // 9 s.
    Seconds(0.5);
    EXPECT_FALSE(left->activeSelf());  // the title still shakes (0.8 s)
    Seconds(0.4);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_EQ(finale->_txtTitle->color().a, 1.0f);
    EXPECT_EQ(finale->animationLeft->currentClip(), "Enter");
    EXPECT_FALSE(right->activeSelf());
    Seconds(3.1);  // the left character's dance (3 s) brings the right one
    EXPECT_TRUE(right->activeSelf());
    EXPECT_EQ(finale->animationRight->currentClip(), "Enter");
    EXPECT_FALSE(finale->_isAnimFinish);
    Seconds(3.1);
    EXPECT_TRUE(finale->_isAnimFinish);
    // The characters are done (about 6.8 s), the voice list is not (0.5 + 0.5 + 8 = 9 s): it waits.
    Seconds(1.0);
    EXPECT_TRUE(InLevel());
    EXPECT_FALSE(VoiceManager::Instance->IsFinishEffect);
    // Nothing is stored while the finale waits; the count is written on leaving.
    EXPECT_FALSE(e->store().HasKey("PlayTimes"));
    Seconds(1.2);
    EXPECT_EQ(e->activeSceneName(), "SceneLoading");
    EXPECT_EQ(SceneMgr::Instance().SceneName, "关卡选择");
    // The fallback of -1 tells a missing key from a stored zero, so reading 1 proves that it was
    // written.
    EXPECT_EQ(e->store().GetInt("PlayTimes", -1), 1);
    EXPECT_FALSE(VoiceManager::Instance->IsFinishEffect);  // cleared when the finale left
}

TEST_F(FinaleTest, AVoiceListThatNeverFinishesLeavesOnlySkip) {
    std::vector<Voice> voices = DefaultVoices();
    // Without a length for \"60\" the list stops after \"59\" and never reports its end, so the
    // finished animation alone must not leave the level.
    std::erase_if(voices, [](const Voice& v) { return v.name == "60"; });  // the food level's second line
    Open(voices);
    Finish("食物健康");
    Game_Animations* finale = Finale();
    ASSERT_NE(finale, nullptr);
    // Well past the 9 s the full list would need, so the finale is still there because it is stuck
    // and not because it is early.
    Seconds(20);
    EXPECT_TRUE(finale->_isAnimFinish);
    EXPECT_TRUE(InLevel());
    EXPECT_EQ(played, (std::vector<std::string>{"59"}));
    Click("跳过");
    e->StepFrames(1);
    EXPECT_EQ(e->activeSceneName(), "SceneLoading");
    EXPECT_EQ(e->store().GetInt("PlayTimes", -1), 1);
}

TEST_F(FinaleTest, SkipLeavesAtAnyTimeAndStopsTheVoices) {
    // From the first frame the child can tap in (the one after the finale came) to the wait for the voices.
    for (double at : {1.0 / 60, 0.3, 2.0, 5.0, 7.5}) {
        SCOPED_TRACE(at);
        Open();
        Finish("食物健康");  // its voices end at 9 s, so 7.5 s is in the wait for them
        Seconds(at);
        // Confirms that the finale has not left by itself, so that the scene change below is the
        // skip's doing.
        ASSERT_TRUE(InLevel());
        Click("跳过");
        EXPECT_EQ(VoiceManager::Instance->index(), 1000);  // the list was abandoned
        e->StepFrames(1);
        EXPECT_EQ(e->activeSceneName(), "SceneLoading");
        EXPECT_EQ(SceneMgr::Instance().SceneName, "关卡选择");
        EXPECT_EQ(e->store().GetInt("PlayTimes", -1), 1);
        Close();
    }
}

TEST_F(FinaleTest, PlayTimesIsOnlyEverSetFromZeroToOne) {
    Open();
    // An existing count must stay as it is: 7 becomes neither 8 nor 1.
    e->store().SetInt("PlayTimes", 7);
    Finish("牙医游戏");
    e->StepFrames(1);
    Click("跳过");
    EXPECT_EQ(e->store().GetInt("PlayTimes", -1), 7);
}

TEST_F(FinaleTest, TheFinaleAsksForAnAdAndItsTitleComesFromTheTextTable) {
    Open();
    LanguageLocalization::_languageDict["结束_牙医游戏"] = "勇敢的牙齿！";
    Finish("牙医游戏");
    // Checked before any frame is stepped, so the title has to be set while the message is being
    // dispatched.
    EXPECT_EQ(Finale()->_txtTitle->text, "勇敢的牙齿！");
    e->StepFrames(2);
    // Either line shows that the ad was asked for; the second is what appears when there is no
    // activity to pass the request to.
    EXPECT_TRUE(log.Contains("LoadMyNativeAd") || log.Contains("no host activity"));
    // Removing the entry undoes the change to the shared table and leads FinaleTitle to its
    // built-in text, which depends on the language.
    LanguageLocalization::_languageDict.erase("结束_牙医游戏");
    EXPECT_EQ(FinaleTitle("牙医游戏"), "太棒了！");
    LanguageLocalization::IsChinese = false;
    EXPECT_EQ(FinaleTitle("牙医游戏"), "Great job!");
}

TEST_F(FinaleTest, PausingHoldsTheFinaleAndItsVoicesTogether) {
    Open();
    Finish("食物健康");
    Seconds(2);
    Click("暂停");
    // Far longer than the whole finale, so any part that ignored the pause would have finished by
    // now.
    Seconds(30);
    EXPECT_TRUE(InLevel());
    EXPECT_FALSE(Finale()->_isAnimFinish);
    Click("继续");
    // 2 s before the pause and 7.5 s after it make 9.5 s, just past the voices' end at 9 s. Had
    // the voices restarted on resuming, the finale would still be waiting.
    Seconds(7.5);
    EXPECT_EQ(e->activeSceneName(), "SceneLoading");
}

}  // namespace
