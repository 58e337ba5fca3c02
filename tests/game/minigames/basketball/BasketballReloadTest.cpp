#include "engine/anim/SkeletonFigure.h"
#include "game/minigames/basketball/ObjHited.h"
#include "tests/game/minigames/basketball/BasketballKit.h"

namespace {

/// Every key the scene's components listen to, sent as their senders send them.
void SendEveryKey() {
    const MessageEntity level(std::nullopt, {1, 5});
    const MessageEntity run(std::nullopt, {false});
    const MessageEntity bonus(std::nullopt, {0});
    const MessageEntity letter(std::string("投篮字母A(Clone)"), {});
    const MessageEntity cue(std::string("Idle"), {});
    MessageCenter::DispatchMessage(MsgKeys::SetUIData, level);
    MessageCenter::DispatchMessage(MsgKeys::Countdown, run);
    MessageCenter::DispatchMessage(MsgKeys::CleanShot, bonus);
    MessageCenter::DispatchMessage(MsgKeys::GetLetter, letter);
    MessageCenter::DispatchMessage(MsgKeys::PlayerAnim, cue);
    for (MsgKey key : {MsgKeys::NextBall, MsgKeys::Score, MsgKeys::FinishCurLevel,
                       MsgKeys::WVContinueBasketball, MsgKeys::WVExitBasketball}) {
        MessageCenter::DispatchMessage(key, nullptr);
    }
}

}  // namespace

// The level reloads itself for every level and every retry: no handler of a scene that went may stay on the
// bus (the sanitizers would catch a call into a freed component).
TEST_F(BasketballTest, ReloadsLeaveNoHandlerBehind) {
    OpenAndStart(1);
    for (int i = 0; i < 3; ++i) {
        // A shot into the backboard, so that its hit figure and the ball's flight have run.
        PlaceBasket({1.5f, 0});
        Shoot(AimAt({1.5f, 0}));
        Seconds(1.5);
        e->ReloadActiveScene();
        Frames(2);
        ASSERT_NE(e->Find("BasketBallMgr"), nullptr);
        Seconds(1.6);
        TapUI("篮球开始");
    }
    e->LoadSceneNow(basketballscene::kName);
    Frames(1);
    e->LoadSceneNow(basketballscene::kName);
    Frames(1);
    SendEveryKey();
    Frames(2);
    EXPECT_EQ(e->activeScene()->name(), basketballscene::kName);
}

// Regression: the backboard's hit figure registered for "NextBall" and never removed it, and every basket
// goes with the next ball.
TEST_F(BasketballTest, ObjHitedRemovesItsHandlerWhenItsBasketGoes) {
    OpenAndStart(9);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* basket = Mgr().curBasket();
        ASSERT_NE(basket, nullptr);
        ASSERT_NE(basket->GetComponentInChildren<ObjHited>(), nullptr);
        NextBasket();  // a new basket; this one goes
        EXPECT_NE(Mgr().curBasket(), basket);
    }
    NextBasket();
}

TEST_F(BasketballTest, ObjHitedPlaysHitOnceUntilTheNextBall) {
    OpenAndStart(9);
    PlaceBasket({1.5f, 0});
    engine::GameObject& board = *Mgr().curBasket()->FindChild("篮板");
    auto& hit = *board.GetComponent<ObjHited>();
    auto& figure = *board.GetComponentInChildren<engine::SkeletonFigure>();
    // The ball against the board's face (its left side at x 0.64 from the hoop's middle), twice.
    BallCtrl& ball = Ball();
    const engine::Vec3 touching{1.5f + 0.64f - 0.27f, 1.2f, 0};
    ball.transform().SetPosition(touching);
    Frames(3);
    EXPECT_TRUE(hit.isHit());
    EXPECT_EQ(figure.LastAnimationName(), "Hit");
    EXPECT_TRUE(figure.IsPlaying());
    figure.Stop();
    ball.transform().SetPosition({-1, 3, 0});
    Frames(3);
    ball.transform().SetPosition(touching);
    Frames(3);
    EXPECT_FALSE(figure.IsPlaying());  // hit already: no second "Hit" for this ball
    MessageCenter::DispatchMessage(MsgKeys::NextBall, nullptr);
    EXPECT_FALSE(hit.isHit());
}
