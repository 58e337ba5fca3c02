#include "game/levels/colourblock/ColorBlockFingerHint.h"

#include "tests/game/levels/colourblock/ColorBlockKit.h"

namespace {

class ColorBlockFingerHintTest : public ColorBlockKit {};

TEST_F(ColorBlockFingerHintTest, TheFingerSlidesUnderTheBlockUntilTheChildTouchesTheField) {
    Open();
    engine::GameObject* finger = engine.Find("Finger_Tips");
    ASSERT_NE(finger, nullptr);
    const float x0 = finger->transform().position().x;
    Seconds(0.75);
    EXPECT_GT(finger->transform().position().x, x0 + 0.5f);  // on its way to the fourth lane
    // A tap on the pause button is no touch of the field.
    engine.input().QueuePointerDown(engine::ObjectToScreen(engine, Obj("GameUI/暂停")));
    Frames(1);
    engine.input().QueuePointerUp(engine::ObjectToScreen(engine, Obj("GameUI/暂停")));
    Frames(1);
    Click("GameUI/暂停界面/继续");
    Frames(1);
    EXPECT_TRUE(finger->activeSelf());
    Hold(-2);
    Frames(2);
    EXPECT_FALSE(finger->activeSelf());
    Lift();
    Seconds(2);
    EXPECT_FALSE(finger->activeSelf());
}

}  // namespace
