/*
 * Steps the real basketball scene by hand and checks what moves around the shot: the shooter's
 * animations, the swinging baskets, the score bar, the scenery, the celebration's particles and
 * the stars the ball scatters. A test opens a level through the fixture, sets a part going by
 * message, key, shot or direct call, plays a known stretch of time and then reads the component's
 * state. The swing tests predict random movement by copying the engine's generator just before the
 * call that draws from it.
 */
#include <random>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/minigames/basketball/BasketBall_CommonProgress.h"
#include "game/minigames/basketball/CloudMove.h"
#include "game/minigames/basketball/DropItemCtrl.h"
#include "game/minigames/basketball/ParMove.h"
#include "game/minigames/basketball/PlayerCtrl.h"
#include "game/minigames/basketball/StarPsCtrl.h"
#include "tests/game/minigames/basketball/BasketballKit.h"

namespace {

// Sends the cue in the message's key, with an empty payload. The callers read the figure right
// after this with no frame between, so the shooter has to react during the dispatch itself.
void Cue(const char* key) {
    const MessageEntity msg(std::string(key), {});
    MessageCenter::DispatchMessage(MsgKeys::PlayerAnim, msg);
}

}  // namespace

TEST_F(BasketballTest, TheShooterPlaysEachCueWithItsLevelsSuffix) {
    struct Case {
        int level;
        const char* suffix;
    };
    // One level for each suffix. Open loads the scene again, so the figure is looked up anew in
    // every round.
    for (const Case c : {Case{2, ""}, Case{5, "2"}, Case{8, "3"}}) {
        Open(c.level);
        Frames(1);
        auto& figure = *Obj("Player").GetComponent<engine::SkeletonFigure>();
        const std::string s = c.suffix;
        EXPECT_EQ(figure.LastAnimationName(), "Idle" + s);
        Cue("Ready");
        EXPECT_EQ(figure.LastAnimationName(), "YuBei" + s);
        Cue("Dance");  // not a cue: nothing changes
        EXPECT_EQ(figure.LastAnimationName(), "YuBei" + s);
        Cue("Shot");
        EXPECT_EQ(figure.LastAnimationName(), "JumpShot" + s);
        // Three frames past the clip's own length, the shooter must have gone back to idling
        // without a further cue.
        Seconds(figure.Duration("JumpShot" + s) + 0.05);
        EXPECT_EQ(figure.LastAnimationName(), "Idle" + s);
        EXPECT_TRUE(figure.IsPlaying());
        // An idle cue ends the ready pose at once, where the shot above ran to its end.
        Cue("Ready");
        Cue("Idle");
        EXPECT_EQ(figure.LastAnimationName(), "Idle" + s);
    }
}

// The draws follow the engine's generator: a copy of it tells what the basket will draw.
TEST_F(BasketballTest, MovingBasketsSwingFromWhereTheyWerePlaced) {
    OpenAndStart(9);
    // A round can last 10 s (out and back at 5 s each), so twelve rounds need far more time than a
    // countdown that might end the level.
    Countdown().TotalTime = 1000;
    for (int round = 0; round < 12; ++round) {
        engine::GameObject& basket = *Mgr().curBasket();
        auto& move = *basket.GetComponent<BasketMove>();
        // The basket may already be swinging. It is stopped and put at a known place first,
        // because the swing takes its origin from where the basket stands when the move begins.
        move.StopMove();
        basket.transform().SetPosition({1, 2, 0});
        // The copy is taken right before the move and leaves the engine's generator where it was.
        // The three draws below must keep the order, types and ranges of those in MoveVertical, or
        // the prediction drifts from what the basket does.
        std::mt19937_64 copy = e->random().generator();
        const float r1 = std::uniform_real_distribution<float>(-0.8f, 0.8f)(copy);
        const float r2 = std::uniform_real_distribution<float>(-0.8f, 0.8f)(copy);
        const int seconds = std::uniform_int_distribution<int>(3, 5)(copy);
        move.MoveVertical();
        EXPECT_EQ(move.originPos(), (engine::Vec2{1, 2}));
        Seconds(seconds);
        const float y = basket.transform().position().y;
        // The first draw only decides whether the basket moves, and the second says how far. With
        // r1 0.2 it stays at 2; with r1 0.5, r2 -0.6 and 4 seconds it is at 1.4 after 4 s and at 2
        // again after 8 s.
        if (std::fabs(r1) < 0.3f) {
            EXPECT_FLOAT_EQ(y, 2) << r1;  // stays still
        } else {
            EXPECT_NEAR(y, 2 + r2, 0.03f) << r1;
            Seconds(seconds);
            EXPECT_NEAR(basket.transform().position().y, 2, 0.03f);  // and back
        }
        // Replaces the basket, which is why the references are fetched inside the loop.
        NextBasket();
    }
}

TEST_F(BasketballTest, HorizontalBasketsSwingLeftOfWhereTheyWerePlaced) {
    OpenAndStart(9);
    engine::GameObject& basket = *Mgr().curBasket();
    auto& move = *basket.GetComponent<BasketMove>();
    move.StopMove();
    basket.transform().SetPosition({2, 1, 0});
    std::mt19937_64 copy = e->random().generator();
    // The range is wholly negative, so the swing goes left. With r -1 and 4 seconds, x goes from 2
    // to 1.5 after 2 s, to 1 after 4 s and back to 2 after 8 s.
    const float r = std::uniform_real_distribution<float>(-1.5f, -0.8f)(copy);
    const int seconds = std::uniform_int_distribution<int>(4, 7)(copy);
    move.MoveHorizontal();
    Seconds(seconds / 2.0);
    EXPECT_NEAR(basket.transform().position().x, 2 + r / 2, 0.03f);
    Seconds(seconds / 2.0);
    EXPECT_NEAR(basket.transform().position().x, 2 + r, 0.03f);
    Seconds(seconds);
    EXPECT_NEAR(basket.transform().position().x, 2, 0.03f);
}

// The bar crops its picture from the left, growing 5 units a second towards the score and never shrinking.
TEST_F(BasketballTest, TheProgressBarGrowsTowardsTheScore) {
    OpenAndStart(1);  // goal 5
    BasketBall_CommonProgress& bar = *BasketBall_CommonProgress::Instance;
    engine::Image& image = *bar._img;
    EXPECT_EQ(bar.MaxProgress, 5);
    // With no progress the crop is still one pixel wide, not zero.
    EXPECT_EQ(image.sprite.rect.w, 1);
    EXPECT_EQ(image.sprite.rect.x, 0);
    EXPECT_EQ(image.sprite.rect.y, 0);
    const int full = 596;
    MessageCenter::DispatchMessage(MsgKeys::Score, nullptr);
    Seconds(0.1);
    EXPECT_NEAR(bar.curProgress(), 0.5f, 0.1f);
    // By now 0.3 s have passed, enough for 1.5 units, but the target of 1 was reached after about
    // 0.2 s and holds the bar there.
    Seconds(0.2);
    // It stops on the first frame past the target: within a frame's growth (5/60) of it.
    EXPECT_GE(bar.curProgress(), 1);
    EXPECT_LT(bar.curProgress(), 1 + 5.0f / 60 + 1e-3f);
    // The width is cut down to whole pixels: a progress of 1.05 gives 1.05 * 596 / 5 = 125.16, so
    // 125.
    EXPECT_EQ(image.sprite.rect.w, static_cast<int>(bar.curProgress() * full / 5));
    EXPECT_EQ(image.sprite.rect.h, 34);
    EXPECT_NEAR(image.rectTransform().size().x, image.sprite.rect.w, 1);
    bar.SetProgress(0);  // lower targets are not shown
    Seconds(0.5);
    EXPECT_GE(bar.curProgress(), 1);
    // A target above the maximum of 5 fills the bar and no more; the remaining 4 units take 0.8 s
    // of these 2.
    bar.SetProgress(9);
    Seconds(2);
    EXPECT_EQ(image.sprite.rect.w, full);
    bar.ResetProgress();
    EXPECT_EQ(image.sprite.rect.w, 1);
}

TEST_F(BasketballTest, CloudsDriftAcrossAndComeBackAtRandomHeights) {
    Open(1);
    engine::GameObject& cloud = Obj("场景1/云云1");
    auto& move = *cloud.GetComponent<CloudMove>();
    ASSERT_FLOAT_EQ(move.DelayTime, 0);
    // Kept by value, because the component takes a new duration for its next crossing, as the
    // range check further down shows.
    const float duration = move.Duration;
    Seconds(duration / 2);
    EXPECT_LT(cloud.transform().position().x, 3.5f);
    Seconds(duration / 2 + 0.1);
    EXPECT_GT(cloud.transform().position().x, CloudMove::kEnterX - 0.2f);  // back in at the right
    const float y = cloud.transform().position().y;
    EXPECT_GE(y, 4);
    EXPECT_LE(y, 8.5f);
    EXPECT_GE(move.Duration, 18);
    EXPECT_LE(move.Duration, 29);
    Seconds(1);
    EXPECT_LT(cloud.transform().position().x, CloudMove::kEnterX);
}

TEST_F(BasketballTest, StarsStartHalfASecondApart) {
    Open(6);  // the evening scenery
    Frames(1);
    auto& stars = *Obj("场景2/星星").GetComponent<StarPsCtrl>();
    ASSERT_EQ(stars._psStars.size(), 3u);
    EXPECT_TRUE(stars._psStars[0]->IsPlaying());
    EXPECT_FALSE(stars._psStars[1]->IsPlaying());
    Seconds(0.5);
    EXPECT_TRUE(stars._psStars[1]->IsPlaying());
    EXPECT_FALSE(stars._psStars[2]->IsPlaying());
    Seconds(0.5);
    EXPECT_TRUE(stars._psStars[2]->IsPlaying());
}

// The celebration's sparkles are drawn into the shooter: every frame each one covers a share of the way.
TEST_F(BasketballTest, TheCelebrationsSparklesAreDrawnIntoTheShooter) {
    OpenAndStart(1);
    e->input().QueueKey(engine::Key::A);
    Frames(1);
    auto& ps = *Obj("庆祝/闪光").GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(ps.simulationTarget(), &Obj("Player"));
    Seconds(0.5);
    ASSERT_GT(ps.particleCount(), 0);
    // A copy, since the system's own list changes with the next frame.
    std::vector<engine::Particle> before = ps.particles();
    Frames(1);
    const std::vector<engine::Particle>& after = ps.particles();
    int nearer = 0;
    // Particles may be born or die during the frame, so equal indices need not be the same
    // particle. That is why the shorter length bounds the loop and a single nearer one is enough.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
        nearer += after[i].position.Length() < before[i].position.Length() ? 1 : 0;
    }
    EXPECT_GT(nearer, 0);
}

TEST_F(BasketballTest, TheGoldenBallScattersStarsThatGoAfterTwoSeconds) {
    OpenAndStart(9);
    PlaceBasket({3, 9});
    // By the relation AimAt uses, this offset is a launch at 75 degrees (45 + 30) with a power of
    // 1.5 * 4.24, about 6.4, above the starting power.
    const engine::Vec2 press = Ball().ballPoint() + engine::Vec2{3, 3};
    // Shoot reads only the press, so the angle and power can stay zero.
    Shoot({press, 0, 0});
    Seconds(BallCtrl::kLaunchDelay + 0.1);
    std::vector<DropItemCtrl*> items = e->FindObjectsOfType<DropItemCtrl>();
    ASSERT_EQ(items.size(), 1u);
    // A weak handle can still be asked once the star is destroyed, when the raw pointer in the
    // list would dangle.
    engine::Weak<engine::GameObject> first(&items[0]->gameObject());
    Seconds(DropItemCtrl::kLifetime + 0.1);
    EXPECT_EQ(first.Get(), nullptr);
}
