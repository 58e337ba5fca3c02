/*
 * Checks how the manager counts finished branches and ends the level after the second one. The
 * tests call AddFire and AddJigsaw directly instead of playing the branches, then let time pass
 * and read the log, the store and the tooth's animation. The final message reaches a free function
 * that appends to the shared gameOvers vector, so the vector has to be emptied whenever a test
 * starts over.
 */
#include <optional>
#include <string>
#include <vector>

#include "game/core/MessageCenter.h"
#include "game/levels/dental/FoodHealthMouseManager.h"
#include "tests/game/levels/dental/FoodHealthKit.h"

namespace {

std::vector<std::optional<std::string>> gameOvers;

void OnGameOver(const MessageEntity* msg) {
    // A null message is recorded as text, so it still counts as one delivery and then fails the
    // comparison with the level's key.
    gameOvers.push_back(msg != nullptr ? msg->Key : std::optional<std::string>("(no payload)"));
    EXPECT_TRUE(msg == nullptr || !msg->Value.has_value());
}

class FoodHealthEndTest : public FoodHealthKit {
protected:
    FoodHealthEndTest() {
        gameOvers.clear();
        MessageCenter::AddMsgListener(MsgKeys::PLAY_GAMEOVER_ANIM, DelMessageDelivery::Bind<&OnGameOver>());
    }
    ~FoodHealthEndTest() override {
        // Passes the same binding as the constructor; a listener left registered would go on
        // filling gameOvers during later tests.
        MessageCenter::RemoveMsgListener(MsgKeys::PLAY_GAMEOVER_ANIM,
                                         DelMessageDelivery::Bind<&OnGameOver>());
    }
    FoodHealthMouseManager& manager() { return Get<FoodHealthMouseManager>("口腔"); }
    // The hot branch needs three fires and a short delay, whereas a single AddJigsaw closes the
    // cold one.
    void FinishHot() {
        for (int i = 0; i < 3; ++i) {
            manager().AddFire();
        }
        Seconds(0.7);
    }
    void FinishCold() { manager().AddJigsaw(); }
    /// The tooth's "Joy" or "Warm" (2 s at most) and the branch's close.
    void Cheer() { Seconds(2.1); }
};

// Both branches, in either order, end the level: the counter, the music, the happy tooth and, 2 s later,
// the finale's message with the level's key.
TEST_F(FoodHealthEndTest, BothBranchesInEitherOrderEndTheLevel) {
    for (bool hotFirst : {true, false}) {
        SCOPED_TRACE(hotFirst ? "hot first" : "cold first");
        engine.LoadSceneNow("食物健康");
        Frames(1);
        // Without this the second order could start with the counter of 2 that the first one
        // stored.
        engine.store().DeleteAll();
        gameOvers.clear();
        log.Clear();
        OpenMouthStage();
        hotFirst ? FinishHot() : FinishCold();
        Cheer();
        EXPECT_EQ(manager().levelcount, 1);
        EXPECT_FALSE(log.Contains("完成两个关卡")) << "one branch is not the end";
        hotFirst ? FinishCold() : FinishHot();
        EXPECT_EQ(manager().levelcount, 2);
        // Stepping by single frames fixes the moment the log line appears, so the 2 s delay can be
        // bracketed below: no message after 1.9 s, exactly one after 2.1 s. The limit of 200
        // frames keeps a missing line from hanging the test.
        for (int i = 0; i < 200 && !log.Contains("完成两个关卡"); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(log.Contains("完成两个关卡"));
        EXPECT_EQ(engine.store().GetInt("Levelindex"), 2);
        EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Happy");
        EXPECT_TRUE(gameOvers.empty());
        Seconds(1.9);
        EXPECT_TRUE(gameOvers.empty());
        Seconds(0.2);
        ASSERT_EQ(gameOvers.size(), 1u);
        EXPECT_EQ(gameOvers[0], "食物健康");
    }
}

TEST_F(FoodHealthEndTest, TheHotBranchEndsSevenTenthsOfASecondAfterTheThirdFire) {
    OpenMouthStage();
    manager().AddFire();
    manager().AddFire();
    // A full second after two fires shows that the delay starts with the third. The later checks
    // at 0.65 s and 0.75 s enclose 0.7 s.
    Seconds(1.0);
    EXPECT_FALSE(log.Contains("灭火完成"));
    manager().AddFire();
    Seconds(0.65);
    EXPECT_FALSE(log.Contains("灭火完成"));
    Seconds(0.1);
    EXPECT_TRUE(log.Contains("灭火完成"));
    EXPECT_EQ(manager().levelcount, 1);
}

// The counter of open levels only ever goes up.
TEST_F(FoodHealthEndTest, TheLevelCounterIsRaisedToTwoNeverLowered) {
    struct Case {
        std::optional<int> stored;
        int after;
        bool logged;
    };
    const Case cases[] = {{std::nullopt, 2, true}, {1, 2, true}, {2, 2, false}, {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        engine.LoadSceneNow("食物健康");
        Frames(1);
        engine.store().DeleteAll();
        if (c.stored) {
            engine.store().SetInt("Levelindex", *c.stored);
        }
        log.Clear();
        OpenMouthStage();
        // Takes the place of a finished hot branch, so the cold one closed next is the second and
        // ends the level.
        manager().levelcount = 1;
        FinishCold();
        Cheer();
        EXPECT_EQ(engine.store().GetInt("Levelindex"), c.after);
        // The line is logged only when the counter is raised: a stored 1 becomes 2 and logs it,
        // while a stored 5 stays 5 and does not.
        EXPECT_EQ(log.Contains("第2关"), c.logged);
        EXPECT_TRUE(log.Contains("完成两个关卡"));
    }
}

}  // namespace
