/*
 * Feeds progress values to the mask and checks its local x, which is three times the value, and
 * the fill and head that follow it. Small targets are set within the call, while larger ones need
 * 36 frames, so the tests step past that before reading a final position. SetUp adds the bar
 * through the level's builder and keeps pointers to it and its mask, which hold only while that
 * scene is loaded.
 */
#include "game/hints/MaskManager.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

class MaskManagerTest : public HintsTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) { bar = &AddProgressBar(scene, {-1.5f, 4.2f, 0}); });
        mask = bar->FindChild("Mask");
        // The odd height lets the tests see that a move changes x and leaves y alone.
        mask->transform().SetLocalPosition({0, 0.25f, 0});
    }
    float MaskX() const { return mask->transform().localPosition().x; }

    engine::GameObject* bar = nullptr;
    engine::GameObject* mask = nullptr;
};

TEST_F(MaskManagerTest, MovesAtOnceUpToXPoint8AndOverSixTenthsOfASecondBeyond) {
    struct Case {
        float v;
        bool atOnce;
        float x;
    };
    // The limit applies to x, not to the value: 0.26 gives 0.78 and jumps, 0.3 gives 0.9 and
    // glides. Negative values and values above 1 are not clamped here.
    const Case cases[] = {
        {0.2f, true, 0.6f},   {0.0f, true, 0.0f},    {-0.1f, true, -0.3f},
        {0.26f, true, 0.78f}, {0.3f, false, 0.9f},   {0.5f, false, 1.5f},
        {1.0f, false, 3.0f},  {1.15f, false, 3.45f}, {9.99f, false, 29.97f},
    };
    for (const Case& c : cases) {
        mask->transform().SetLocalPosition({0, 0.25f, 0});
        MaskManager::Instance().MaskMove(c.v);
        if (c.atOnce) {
            EXPECT_NEAR(MaskX(), c.x, 1e-4f) << c.v;
        } else {
            EXPECT_NEAR(MaskX(), 0, 1e-4f) << c.v;
            // Half of the 0.6 s move: the mask has left 0 but not arrived.
            Frames(18);
            EXPECT_GT(MaskX(), 0.1f) << c.v;
            EXPECT_LT(MaskX(), c.x - 0.01f) << c.v;
            Frames(18);
            EXPECT_NEAR(MaskX(), c.x, 1e-4f) << c.v;
        }
        EXPECT_FLOAT_EQ(mask->transform().localPosition().y, 0.25f) << c.v;
    }
}

TEST_F(MaskManagerTest, TenOrMoreIsIgnored) {
    MaskManager::Instance().MaskMove(0.2f);
    // Ten itself is already refused, while 9.99 above still moves the mask. The 40 frames outlast
    // a timed move, so one wrongly started would show.
    for (float v : {10.0f, 11.0f, 1e9f}) {
        MaskManager::Instance().MaskMove(v);
        Frames(40);
        EXPECT_NEAR(MaskX(), 0.6f, 1e-4f) << v;
    }
}

// A drill starting on a new cavity reports low progress right after a high one: the bar must not run back
// up to the old value.
TEST_F(MaskManagerTest, ALowValueAfterAHighOneStopsTheMoveTowardTheHighOne) {
    MaskManager::Instance().MaskMove(0.9f);
    Frames(10);
    MaskManager::Instance().MaskMove(0.1f);
    // Longer than the 26 frames the first move had left, so it would have reached 2.7 if still
    // running.
    Frames(40);
    EXPECT_NEAR(MaskX(), 0.3f, 1e-4f);
}

TEST_F(MaskManagerTest, EachCallMovesTowardTheNewestValue) {
    for (int i = 1; i <= 30; ++i) {
        MaskManager::Instance().MaskMove(0.3f + 0.02f * i);
        Frames(1);
    }
    Frames(36);
    EXPECT_NEAR(MaskX(), 3 * 0.9f, 1e-4f);
}

TEST_F(MaskManagerTest, TheBarShowsTheProgressHeldToItsTrack) {
    auto& fill = *bar->GetComponent<ProgressBarFill>();
    Frames(1);
    EXPECT_FLOAT_EQ(fill.shown(), 0);
    MaskManager::Instance().MaskMove(0.25f);
    Frames(1);
    EXPECT_NEAR(fill.shown(), 0.25f, 1e-4f);
    EXPECT_NEAR(bar->FindChild("头")->transform().localPosition().x, 0.75f, 1e-4f);
    // The mask goes on to 3.45, but the fill stops at 1 and the head at 3, the end of the track.
    MaskManager::Instance().MaskMove(1.15f);
    Frames(40);
    EXPECT_FLOAT_EQ(fill.shown(), 1);
    EXPECT_NEAR(bar->FindChild("头")->transform().localPosition().x, 3.0f, 1e-4f);
}

TEST_F(MaskManagerTest, DestroyRemovesTheWholeBar) {
    engine::Weak<engine::GameObject> barHandle = bar;
    engine::Weak<engine::GameObject> maskHandle = mask;
    MaskManager::Instance().Destroy();
    Frames(1);
    EXPECT_FALSE(barHandle);
    EXPECT_FALSE(maskHandle);
    EXPECT_FALSE(MaskManager::exists());
}

TEST_F(MaskManagerTest, AHiddenBarServesOnceTheLevelShowsIt) {
    engine::GameObject* hidden = nullptr;
    // This load replaces the builder from SetUp, so bar and mask belong to the old scene and must
    // not be used below.
    Load([&](engine::Scene& scene) { hidden = &AddProgressBar(scene, {0, 4, 0}, false); });
    EXPECT_FALSE(hidden->activeSelf());
    hidden->SetActive(true);
    MaskManager::Instance().MaskMove(0.1f);
    EXPECT_NEAR(hidden->FindChild("Mask")->transform().localPosition().x, 0.3f, 1e-4f);
}

TEST_F(MaskManagerTest, AMaskWithoutABarRemovesItself) {
    engine::GameObject& lone = engine.CreateObject("孤单");
    lone.AddComponent<MaskManager>();
    engine::Weak<engine::GameObject> handle = lone;
    // Reaches the lone mask, the newest one. Having no parent to remove, it takes its own object
    // and leaves the level's bar alive.
    MaskManager::Instance().Destroy();
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(bar->IsAlive());
}

}  // namespace
