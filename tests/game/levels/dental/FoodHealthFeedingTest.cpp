/*
 * Plays the feeding stage, in which items are dragged from the tray to the character's mouth until
 * the third brings on a toothache. The player component counts what was eaten in foodnumber, and
 * the figure's last animation shows which state the character is in. A bite takes about a second,
 * so the tests wait 1.1 s where the next step needs it finished. After the toothache the feeding
 * stage hides itself, loses its tray and gives way to the mouth stage.
 */
#include "engine/physics/BoxCollider2D.h"
#include "game/levels/dental/FoodHealthPlayer.h"
#include "tests/game/levels/dental/FoodHealthKit.h"

namespace {

using engine::Vec3;

class FoodHealthFeedingTest : public FoodHealthKit {
protected:
    FoodHealthPlayer& player() { return Get<FoodHealthPlayer>("喂食/豆丁"); }
    engine::SkeletonFigure& figure() { return Get<engine::SkeletonFigure>("喂食/豆丁/Figure"); }
    Vec3 mouth() { return At("喂食/豆丁/嘴"); }
    // The item must still lie on the tray, since an eaten one is switched off and the drag starts
    // from its current position.
    void Feed(const char* item) {
        const std::string path = std::string("喂食/托盘/") + item;
        Drag(At(path), mouth());
    }
};

TEST_F(FoodHealthFeedingTest, TheMouthStageWaitsHiddenAndTheCharacterIdles) {
    EXPECT_FALSE(Obj("口腔").activeSelf());
    EXPECT_TRUE(Obj("喂食").activeInHierarchy());
    EXPECT_EQ(figure().LastAnimationName(), "Idle");
}

TEST_F(FoodHealthFeedingTest, TheFingerSlidesFromTheCakeToTheMouthUntilAnItemIsPickedUp) {
    engine::GameObject& finger = Obj("Finger_Tips");
    ASSERT_TRUE(finger.activeSelf());
    const Vec3 cake = At("喂食/托盘/蛋糕");
    // Only x and y are compared, so a difference in depth between finger and cake does not matter.
    EXPECT_LT(engine::Vec2::Distance(finger.transform().position().xy(), cake.xy()), 0.2f);
    // One slide takes about 1.5 s: at 1.45 s the finger is almost at the mouth, and 0.1 s later it
    // has started over near the cake.
    Seconds(1.45);
    EXPECT_LT(engine::Vec2::Distance(finger.transform().position().xy(), mouth().xy()), 0.05f);
    Seconds(0.1);
    EXPECT_LT(engine::Vec2::Distance(finger.transform().position().xy(), cake.xy()), 1.0f) << "and again";
    // Pressing an item is enough to hide the finger; nothing has to be eaten first.
    Press(At("喂食/托盘/糖果"));
    EXPECT_FALSE(finger.activeSelf());
}

TEST_F(FoodHealthFeedingTest, AnItemReleasedAwayFromTheMouthFeedsNothingAndGlidesHome) {
    const Vec3 home = At("喂食/托盘/蛋糕");
    Press(home);
    EXPECT_TRUE(log.Contains("拿起食物"));
    EXPECT_EQ(figure().LastAnimationName(), "OpenMouth");
    MoveTo(home, {0, 2, 0});
    EXPECT_NEAR(At("喂食/托盘/蛋糕").x, 0, 0.01);
    EXPECT_NEAR(At("喂食/托盘/蛋糕").z, 0, 0.001) << "held in the plane of the mouth";
    Release({0, 2, 0});
    EXPECT_EQ(figure().LastAnimationName(), "Idle");
    Seconds(0.5);
    const Vec3 back = At("喂食/托盘/蛋糕");
    EXPECT_NEAR(back.x, home.x, 1e-3);
    EXPECT_NEAR(back.y, home.y, 1e-3);
    EXPECT_EQ(player().foodnumber, 0);
    EXPECT_FALSE(log.Contains("吃到食物"));
    EXPECT_TRUE(Obj("喂食/托盘/蛋糕").activeSelf());
}

TEST_F(FoodHealthFeedingTest, FoodIsEatenAndColaDrunkWhenReleasedOverTheMouth) {
    Feed("蛋糕");
    EXPECT_TRUE(log.Contains("吃到食物"));
    EXPECT_EQ(figure().LastAnimationName(), "Eat2");
    EXPECT_FALSE(Obj("喂食/托盘/蛋糕").activeSelf());
    EXPECT_EQ(player().foodnumber, 1);
    Seconds(1.1);
    EXPECT_EQ(figure().LastAnimationName(), "Idle") << "back to idle once the bite is done";

    Feed("可乐");
    // Cola has its own log line and animation but adds to the same count as food.
    EXPECT_TRUE(log.Contains("喝到可乐"));
    EXPECT_EQ(figure().LastAnimationName(), "DrinkCoke");
    EXPECT_EQ(player().foodnumber, 2);
}

// Picking an item up right after a bite keeps the mouth open: the bite's end must not bring back "Idle".
TEST_F(FoodHealthFeedingTest, PickingUpDuringABiteKeepsTheMouthOpen) {
    Feed("蛋糕");
    const Vec3 candy = At("喂食/托盘/糖果");
    Press(candy);
    // Longer than the bite that Feed started, so the bite's end falls while the candy is held.
    Seconds(1.2);
    EXPECT_EQ(figure().LastAnimationName(), "OpenMouth");
    Release(candy);
}

TEST_F(FoodHealthFeedingTest, TheThirdItemLocksTheTrayAndBringsToothacheThenTheMouthStage) {
    Feed("蛋糕");
    Seconds(1.1);
    Feed("糖果");
    Seconds(1.1);
    // Releases with nothing eaten, between bites, must not upset the count or the toothache.
    Tap({0, 3, 0});
    Tap({0, 3, 0});
    Feed("冰淇淋");
    EXPECT_EQ(player().foodnumber, 3);
    for (const char* left : {"甜甜圈", "可乐"}) {
        // The tray is locked by taking away the colliders of the items left over, which leaves a
        // press nothing to hit.
        EXPECT_EQ(Obj(std::string("喂食/托盘/") + left).GetComponent<engine::BoxCollider2D>(), nullptr)
            << left;
    }
    // Earlier pick-ups logged the same words, so the check below needs an empty log.
    log.Clear();
    Press(At("喂食/托盘/甜甜圈"));
    Release(At("喂食/托盘/甜甜圈"));
    EXPECT_FALSE(log.Contains("拿起食物")) << "no item can be picked up after the third";

    Seconds(1.0);  // the bite ends
    EXPECT_TRUE(log.Contains("开始牙疼"));
    // The count moves on to 4 when the toothache starts, although only three items were eaten; 3
    // means the last bite is still going on.
    EXPECT_EQ(player().foodnumber, 4);
    EXPECT_EQ(figure().LastAnimationName(), "ToothPain");
    Seconds(2.1);
    EXPECT_FALSE(Obj("喂食").activeSelf());
    EXPECT_TRUE(Obj("口腔").activeSelf());
    EXPECT_EQ(engine.activeScene()->FindPath("喂食/托盘"), nullptr) << "the tray is gone";

    // Gives the newly shown mouth stage two frames to start before its log and animation are read.
    Frames(2);
    EXPECT_TRUE(log.Contains("牙齿说话的语音"));
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔/牙齿").LastAnimationName(), "Sarrow");
    EXPECT_FALSE(Obj("食物选择").activeSelf());
    Seconds(2.0);
    EXPECT_TRUE(Obj("食物选择").activeSelf()) << "the panel shows once the tooth has complained";
}

TEST_F(FoodHealthFeedingTest, TappingTheTreeShakesItTwiceThenItSwaysAgain) {
    auto& tree = Get<engine::SkeletonFigure>("喂食/树");
    // The tap lands 3.4 above the tree's own position.
    Tap(At("喂食/树") + Vec3{0, 3.4f, 0});
    EXPECT_EQ(tree.LastAnimationName(), "Click");
    Seconds(1.0);
    // Two shakes last 1.6 s, so the second is still running at 1.0 s and both are over at 1.7 s.
    EXPECT_EQ(tree.LastAnimationName(), "Click") << "two shakes of 0.8 s";
    Seconds(0.7);
    EXPECT_EQ(tree.LastAnimationName(), "Idle");
}

}  // namespace
