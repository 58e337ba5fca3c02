#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hints/ToolClickHint.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesNeedle.h"
#include "game/levels/dental/DentalGamesTools.h"
#include "tests/game/levels/dental/DentalGamesKit.h"

namespace {

using engine::Vec3;

class DentalGamesToolsTest : public DentalGamesKit {
protected:
    /// Pooled sources playing the effect `name` now.
    int Playing(std::string_view name) {
        int n = 0;
        for (engine::AudioSource* source : engine.FindObjectsOfType<engine::AudioSource>()) {
            n += source->gameObject().name() == name && source->isPlaying() ? 1 : 0;
        }
        return n;
    }
};

// The first press takes a tool out of the hand, which drops away; let go anywhere but at work, the tool
// springs home at its own x and z, and y -2.5, back to its own size.
TEST_F(DentalGamesToolsTest, AToolReleasedAwaySpringsHome) {
    for (const char* tool : {"钻牙", "麻醉", "补牙", "拔牙"}) {
        SCOPED_TRACE(tool);
        Restart();
        Offer(tool);
        const Vec3 home = At(std::string("左手/") + tool);
        Press(home);
        EXPECT_EQ(Obj(tool).parent(), nullptr) << "out of the hand";
        MoveTo({7, 3, 0});  // up the right-hand side, clear of every tooth
        Frames(3);
        EXPECT_GT(Obj(tool).transform().localScale().x, 1.1f) << "grown while held";
        Release();
        EXPECT_TRUE(log.Contains("安装错误"));
        Seconds(0.55);
        EXPECT_NEAR(At(tool).x, home.x, 1e-3);
        EXPECT_NEAR(At(tool).y, DentalGamesLeftHand::kToolHomeY, 1e-3);
        EXPECT_NEAR(At(tool).z, home.z, 1e-3);
        EXPECT_NEAR(Obj(tool).transform().localScale().x, 1, 1e-3);
        EXPECT_NEAR(At("左手").y, DentalGamesLeftHand::kDownY, 1e-3);
    }
}

// Regressions: a cavity finished under a held drill left it spinning at home ("Rotate", from the contact's
// end); and a drill pressed again and put away by the level while held never heard its release, so its
// whir looped on.
TEST_F(DentalGamesToolsTest, TheDrillAtHomeStaysStillAndFallsSilentWhenPutAway) {
    Offer("钻牙");
    Work("左手/钻牙", At("口腔/牙洞1"), 1);
    Frames(3);
    EXPECT_EQ(Get<engine::SkeletonFigure>("钻牙/钻牙器").LastAnimationName(), "Static");
    EXPECT_EQ(Playing("激光"), 0) << "the drill is done, though the finger is still down";
    Release();
    Work("钻牙", At("口腔/牙洞2"), 2);
    Release();
    Seconds(0.5);
    Press(At("钻牙"));
    EXPECT_EQ(Playing("激光"), 1);
    Seconds(0.6);  // the level puts the drill away 1 s after its last cavity
    EXPECT_FALSE(Obj("钻牙").activeInHierarchy());
    EXPECT_EQ(Playing("激光"), 0);
    Release();
}

// The needle injects only while a finger is down; lifting it pauses the shot where it is, and a press
// anywhere goes on from there.
TEST_F(DentalGamesToolsTest, TheNeedlePausesWhenTheFingerLifts) {
    Offer("麻醉");
    const char* spot = "口腔/补牙点1/麻醉点1";
    dentaltools::ShowClickHint(Obj("口腔/补牙点1"));  // as the step marks the hole to numb
    const Vec3 to = ToolOn("左手/麻醉", At(spot));
    Press(At("左手/麻醉"));
    MoveTo(to);
    auto& needle = Get<DentalGamesNeedle>("麻醉");
    ASSERT_TRUE(Until([&] { return needle._timeDB > 0; }, 1)) << "the needle never reached the spot";
    const Vec3 stuck = At("麻醉");
    EXPECT_NEAR(stuck.x, At(spot).x + 1.1f, 1e-3);
    EXPECT_NEAR(stuck.y, At(spot).y + 1.9f, 1e-3);
    EXPECT_NEAR(Obj("麻醉").transform().localEulerAngles().z, 25, 1e-3);
    Seconds(0.5);
    Release();
    const float paused = needle._timeDB;
    EXPECT_NEAR(paused, 0.25f, 0.03f);
    Seconds(1.0);
    EXPECT_EQ(needle._timeDB, paused) << "no finger, no progress";
    EXPECT_EQ(At("麻醉").x, stuck.x) << "the needle stays in the gum";
    EXPECT_NEAR(Get<engine::SpriteRenderer>(spot).tint.a, paused, 1e-4);
    // A press away from the needle goes on with the shot.
    Press({-6, 3, 0});
    Seconds(0.5);
    EXPECT_NEAR(needle._timeDB, paused + 0.25f, 0.03f);
    ASSERT_TRUE(Until([&] { return count() == 1; }, 2));
    EXPECT_FALSE(ToolClickHint::Has(Obj("口腔/补牙点1"))) << "the shot given, its hint goes";
    Release();
    Seconds(0.6);
    EXPECT_EQ(needle._timeDB, 0) << "a shot given resets the needle";
    EXPECT_NEAR(At("麻醉").y, DentalGamesLeftHand::kToolHomeY, 1e-3);
    EXPECT_EQ(count(), 1);
}

// Regression: the filler faded every child of a cavity, so a click hint (or the numbing spot) placed under
// it broke the count of two messages per cavity.
TEST_F(DentalGamesToolsTest, FillingFadesOnlyTheCavitysLayers) {
    Offer("补牙");
    engine::GameObject& cavity = Obj("口腔/补牙点1");
    dentaltools::ShowClickHint(cavity);
    Frames(1);
    Work("左手/补牙", At("口腔/补牙点1"), 2);
    Frames(10);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(engine.Find("补牙点1"), nullptr) << "the filled cavity goes, its hint with it";
    Release();
}

// Regression: the work was counted from a handler that runs every physics step, while the done cavity went
// only at the end of the frame: a long frame (a hitch, a slow window) sent its message again for each
// step left, the count skipped 8 and the level stalled. Here each tool's last bit of work falls in a frame
// of 0.1 s, five physics steps.
TEST_F(DentalGamesToolsTest, TheLastBitOfWorkCountsOnceInAFrameOfManyPhysicsSteps) {
    const struct {
        const char* tool;
        const char* target;
        const char* faded;  // the pictures that the work brings to its end
        float from;
        float to;
        int messages;
    } cases[] = {
        {"钻牙", "口腔/牙洞1", "口腔/牙洞1", 0.99f, 1, 1},
        {"补牙", "口腔/补牙点1", "口腔/补牙点1/洞", 0.01f, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        Restart();
        Offer(c.tool);
        const engine::Vec3 to = ToolOn(std::string("左手/") + c.tool, At(c.target));
        Press(At(std::string("左手/") + c.tool));
        MoveTo(to);
        Frames(1);
        Get<engine::SpriteRenderer>(c.faded).tint.a = c.from;
        if (std::string(c.tool) == "补牙") {
            Get<engine::SpriteRenderer>("口腔/补牙点1/洞边").tint.a = c.from;
        }
        ASSERT_EQ(count(), 0);
        for (int i = 0; i < 3; ++i) {
            engine.Step(0.1);
        }
        EXPECT_EQ(count(), c.messages);
        Release();
    }
}

}  // namespace
