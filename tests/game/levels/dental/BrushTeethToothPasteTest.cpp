/*
 * Plays the toothpaste stage with simulated presses and stepped time, from the first announcement
 * to the switch to the mouth stage. The tube takes presses once _whetherbool is set, so tests that
 * need paste call ReadyToSqueeze() first. Holding moves the Mask marker, whose position gives
 * percentage; a squeeze that ends above kEnough finishes the step and brings the OK button.
 * Results are read from flags, the log, recorded messages and the number of sounding loops.
 */
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "game/levels/dental/BrushTeethMangaer.h"
#include "tests/game/levels/dental/BrushTeethKit.h"

namespace {

class BrushTeethToothPasteTest : public BrushTeethKit {};

TEST_F(BrushTeethToothPasteTest, AnnouncesStep1ThenTheVoiceAndTheClosedTubeGiveWayToTheOpenOne) {
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step1"), 1);
    EXPECT_TRUE(log.Contains("步骤图向下"));
    EXPECT_FALSE(tube()._whetherbool);
    EXPECT_FALSE(messages->Said("挤出来的牙膏大概像花生米一样大就可以了"));
    EndAnnouncement();
    EXPECT_TRUE(Until([this] { return messages->Said("挤出来的牙膏大概像花生米一样大就可以了"); }, 0.5));
    auto& closed = Get<engine::SkeletonFigure>("挤牙膏/牙膏/闭合牙膏");
    EXPECT_EQ(closed.LastAnimationName(), "Idle");
    // The path is looked up afresh on each pass. closed belongs to the object that goes here, so
    // it must not be read after this wait.
    ASSERT_TRUE(Until([this] { return engine.activeScene()->FindPath("挤牙膏/牙膏/闭合牙膏") == nullptr; }));
    EXPECT_EQ(Get<engine::SkeletonFigure>("挤牙膏/牙膏/挤压牙膏").LastAnimationName(), "OpenLid");
    EXPECT_FALSE(tube()._whetherbool) << "the lid opens first";
    ASSERT_TRUE(Until([this] { return tube()._whetherbool; }));
}

TEST_F(BrushTeethToothPasteTest, APressBeforeTheLidIsOpenSqueezesNothing) {
    Squeeze(1.0);
    EXPECT_FALSE(log.Contains("开始挤牙膏"));
    EXPECT_FLOAT_EQ(tube().percentage, 0);
    EXPECT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 0);
}

// The marker moves one unit a second of holding; the share is its local x over 4.5, all of it from 0.95.
TEST_F(BrushTeethToothPasteTest, TheAmountGrowsWithHoldingAndOnlyAboveTheThresholdDoesStep1End) {
    struct Case {
        const char* what;
        float startX;  // the marker's local x before a short squeeze
        float seconds;
        // okComes and finished agree in each row, as one threshold governs both; beans[i] stands
        // for blob i + 1.
        bool okComes, beans[3], finished;
    };
    // The marker ends at start plus hold: 0.5, 1.5, 1.65, 2.5 and 4.0, or shares of about 0.11,
    // 0.33, 0.37, 0.56 and 0.89. The 0.35 threshold lies at 1.575, between the second and third
    // rows. Rows that must not finish come first, so a completion line left in the log by an
    // earlier row cannot fail them.
    const Case cases[] = {
        {"a quick dab", 0, 0.5f, false, {false, false, false}, false},
        {"just under the threshold", 1.45f, 0.05f, false, {true, false, false}, false},
        {"just over it", 1.55f, 0.1f, true, {true, false, false}, true},
        {"a peanut's worth", 2.4f, 0.1f, true, {true, true, false}, true},
        {"too much", 3.9f, 0.1f, true, {true, true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load();
        ReadyToSqueeze();
        engine::GameObject& mask = Obj("挤牙膏/牙膏/Mask");
        mask.transform().SetLocalPosition({c.startX, 0, 0});
        Squeeze(c.seconds);
        Seconds(0.6);
        const float ok = At("挤牙膏/牙膏/OK").x;
        EXPECT_EQ(ok < 7.05f, c.okComes) << "the OK button is at x " << ok;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Obj("挤牙膏/牙膏豆" + std::to_string(i + 1)).activeSelf(), c.beans[i])
                << "blob " << i + 1;
        }
        EXPECT_EQ(!tube()._whetherbool, c.finished);
        EXPECT_EQ(log.Contains("挤牙膏完成"), c.finished);
    }
}

TEST_F(BrushTeethToothPasteTest,
       ExactlyTheThresholdDoesNotEndSqueezingAndFromFourPointTwoSevenFiveTheAmountIsAll) {
    ReadyToSqueeze();
    // Setting the share directly avoids the rounding of a timed hold; the step must stay open, so
    // the comparison with kEnough is strict.
    tube().percentage = BrushTeethToothPaste::kEnough;
    const engine::Vec3 at = At("挤牙膏/牙膏");
    Tap(at);
    EXPECT_TRUE(tube()._whetherbool) << "0.35 is not enough";
    // This is 4.275. One frame of holding adds about 0.017, for a raw share near 0.954, which must
    // be reported as 1.
    Obj("挤牙膏/牙膏/Mask").transform().SetLocalPosition({0.95f * 4.5f, 0, 0});
    Squeeze(1.0 / 60);
    EXPECT_FLOAT_EQ(tube().percentage, 1.0f);
    EXPECT_FALSE(tube()._whetherbool);
    EXPECT_TRUE(log.Contains("挤牙膏过多"));
}

// One loop per tube: a press starts it only when none plays, and it stops with the finger wherever the
// finger is lifted, so no loop is left sounding for the rest of the run.
TEST_F(BrushTeethToothPasteTest, SqueezeLoopPlaysOncePerTubeAndStopsWhenTheFingerLifts) {
    ReadyToSqueeze();
    const engine::Vec3 at = At("挤牙膏/牙膏");
    for (int round = 0; round < 3; ++round) {
        Press(at);
        Hold(at, 10);
        EXPECT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 1) << "round " << round;
        Release({-7.5f, 3.5f, 0});  // away from the tube
        EXPECT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 0) << "round " << round;
    }
    Press(at);
    Hold(at, 10);
    Release(at);
    EXPECT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 0);
}

TEST_F(BrushTeethToothPasteTest, SqueezeLoopStopsWhenTheLevelGoesMidSqueeze) {
    ReadyToSqueeze();
    const engine::Vec3 at = At("挤牙膏/牙膏");
    Press(at);
    Hold(at, 10);
    ASSERT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 1);
    // No release is sent: the loop has to stop because the tube's scene is replaced, not because
    // the finger lifts.
    engine.LoadScene("刷牙游戏");
    Frames(2);
    EXPECT_EQ(Sounding(BrushTeethToothPaste::kSqueezeSound), 0);
}

TEST_F(BrushTeethToothPasteTest, TheOkButtonWorksOnceThenTheStagesSwitchAfterTheAnnouncement) {
    ReadyToSqueeze();
    Squeeze(2.0);
    ASSERT_TRUE(Until([this] { return At("挤牙膏/牙膏/OK").x < 7.05f; }));
    const engine::Vec3 ok = At("挤牙膏/牙膏/OK");
    Press(ok);
    EXPECT_TRUE(log.Contains("点击音效2"));
    Release(ok);
    EXPECT_FALSE(Obj("挤牙膏/牙膏").activeSelf()) << "the tube hides with its button";
    // A second tap where the button was must send nothing more, or the counts below would exceed
    // 1.
    Tap(ok);
    Frames(2);
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step2"), 1);
    EXPECT_EQ(messages->Count(MsgKeys::OnToothPasteManager), 1);
    EXPECT_TRUE(Get<BrushTeethMangaer>("刷牙管理")._toothpastebool);
    EXPECT_TRUE(Obj("挤牙膏").activeSelf()) << "the brush with its paste stays during the announcement";

    EndAnnouncement();
    // The two waits bracket the switch: the mouth stage is still hidden after 0.4 s and shown by
    // 0.6 s.
    Seconds(0.4);
    EXPECT_FALSE(Obj("口腔舞台").activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(Obj("挤牙膏").activeSelf());
    EXPECT_TRUE(Obj("口腔舞台").activeSelf());
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_FALSE(Get<BrushTeethMangaer>("刷牙管理")._toothpastebool);
}

// A flag left set by a level that was left in the middle of an announcement must not pass for the end of
// this level's first one.
TEST_F(BrushTeethToothPasteTest, AStaleAnnouncementFlagDoesNotSkipTheFirstAnnouncement) {
    // The flag is static and outlives a scene load, so setting it before Load() imitates one left
    // over from an earlier level.
    StepDiagram::stepdiagrambool = true;
    Load();
    Frames(5);
    EXPECT_FALSE(log.Contains("播放挤牙膏语音"));
    EndAnnouncement();
    Frames(1);
    EXPECT_TRUE(log.Contains("播放挤牙膏语音"));
}

}  // namespace
