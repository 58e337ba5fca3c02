#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/anim/SkeletonFigure.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Renderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/BrushTeethOralCavity.h"
#include "game/levels/dental/BrushTeethToothBrush.h"
#include "game/levels/dental/BrushTeethTweezers.h"
#include "game/levels/dental/DrawMask.h"
#include "tests/game/levels/dental/BrushTeethKit.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class BrushTeethMouthTest : public BrushTeethKit {
protected:
    BrushTeethTweezers& tweezers() { return Get<BrushTeethTweezers>("口腔舞台/口腔/夹菜渣/镊子"); }
    DrawMask& strokes() { return Get<DrawMask>("口腔舞台/口腔/画笔相机"); }
    /// How much of a column's band over both rows of teeth is painted.
    float ColumnCoverage(float x) {
        return paint().Coverage({x - 0.5f, kLowerY - 0.5f}, {x + 0.5f, kUpperY + 0.5f});
    }
    float AllCoverage() { return paint().Coverage({-6.0f, -2.0f}, {3.6f, 1.4f}); }
};

TEST_F(BrushTeethMouthTest, TheTweezersPickTheRemainsIntoTheTrashAndStep3Follows) {
    ToTweezers();
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔舞台/口腔/口腔").LastAnimationName(), "Idle");
    EXPECT_FALSE(Obj("口腔舞台/口腔/夹菜渣/垃圾桶").activeSelf());
    const Vec3 leaf = At("口腔舞台/口腔/夹菜渣/菜渣/菜叶");
    PickRemains();
    EXPECT_TRUE(log.Contains("拿起镊子"));
    EXPECT_TRUE(log.Contains("夹起菜渣"));
    EXPECT_FALSE(tweezers()._whether);
    EXPECT_FALSE(Obj("口腔舞台/口腔/夹菜渣/菜渣").activeSelf());
    EXPECT_TRUE(Obj("口腔舞台/口腔/夹菜渣/垃圾桶").activeSelf());
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔舞台/口腔/夹菜渣/镊子/镊子菜渣").LastAnimationName(), "Open");
    Seconds(0.6);
    const Vec3 parked = At("口腔舞台/口腔/夹菜渣/镊子");
    EXPECT_NEAR(parked.x, leaf.x + tweezers().x.x, 0.01f);
    EXPECT_NEAR(parked.y, leaf.y + tweezers().x.y, 0.01f);
    EXPECT_FALSE(log.Contains("垃圾瓶子"));
    Seconds(1.0);
    EXPECT_TRUE(log.Contains("垃圾瓶子"));
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step3"), 0);
    Seconds(0.45);
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step3"), 1);

    EndAnnouncement();
    Frames(1);
    EXPECT_FALSE(Obj("口腔舞台/口腔/夹菜渣").activeSelf());
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔舞台/口腔/口腔").LastAnimationName(), "CloseMouth");
    ASSERT_TRUE(Until([this] { return Obj("口腔舞台/口腔/牙渍").activeSelf(); }));
    EXPECT_EQ(Get<engine::SkeletonFigure>("口腔舞台/口腔/口腔").LastAnimationName(), "IdleClose");
    EXPECT_FALSE(Obj("口腔舞台/口腔/刷牙/刷牙").activeSelf());
    Seconds(0.55);
    EXPECT_TRUE(Obj("口腔舞台/口腔/刷牙/刷牙").activeSelf());
    EXPECT_TRUE(Obj("ProgressBar").activeSelf());
}

TEST_F(BrushTeethMouthTest, TweezersGlidingHomePickTheRemainsOnTheWay) {
    ToTweezers();
    const Vec3 home = At("口腔舞台/口腔/夹菜渣/镊子");
    const Vec3 leaf = At("口腔舞台/口腔/夹菜渣/菜渣/菜叶");
    // Let go on the far side of the remains, on the line home: the glide passes over them.
    const Vec3 tip = leaf - (home - leaf) * 0.4f;
    const Vec3 handle = TweezersHandle();
    Press(handle);
    engine.input().QueuePointerMove(Screen(tip + Vec3{1.5f, 0, 0}));  // a jump: the tip passes nothing
    Frames(1);
    EXPECT_TRUE(tweezers()._whether);
    Release(tip + Vec3{1.5f, 0, 0});
    EXPECT_TRUE(log.Contains("放开镊子"));
    ASSERT_TRUE(Until([this] { return !tweezers()._whether; }, 1.0));
    EXPECT_EQ(log.Count("夹起菜渣"), 1u);
}

// Two pieces touched in one physics step must end the step once: one pick, one "Step3".
TEST_F(BrushTeethMouthTest, TwoRemainsTouchedAtOnceAnnounceStep3Once) {
    ToTweezers();
    const Vec3 leaf = At("口腔舞台/口腔/夹菜渣/菜渣/菜叶");
    // A second piece beside the first, as a mouth with more remains would have.
    engine::GameObject& other = Obj("口腔舞台/口腔/夹菜渣/菜渣").CreateChild("菜渣2");
    other.transform().SetPosition(leaf + Vec3{0.5f, 0, 0});
    other.SetTag(TagsManager::TAG_DREGS);
    other.AddComponent<engine::CircleCollider2D>(0.3f).SetTrigger(true);
    const Vec3 between = leaf + Vec3{0.25f, 0, 0};
    const Vec3 above = between + Vec3{0, 1.5f, 0};
    Press(TweezersHandle());
    Hold(above + Vec3{1.5f, 0, 0}, 3);
    EXPECT_EQ(log.Count("夹起菜渣"), 0u);
    Hold(between + Vec3{1.5f, 0, 0}, 3);  // one step down onto both pieces
    Release(between + Vec3{1.5f, 0, 0});
    EXPECT_EQ(log.Count("夹起菜渣"), 1u);
    Seconds(2.2);
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step3"), 1);
}

TEST_F(BrushTeethMouthTest, NoStrokePaintsBeforeBrushing) {
    // Squeezing, then the tweezers dragged right across the teeth: the drawer stays quiet.
    ToTweezers();
    const Vec3 handle = TweezersHandle();
    Press(handle);
    MoveTo(handle, {1.0f, 1.0f, 0}, 10);
    MoveTo({1.0f, 1.0f, 0}, {-2.0f, -1.0f, 0}, 20);
    MoveTo({-2.0f, -1.0f, 0}, {3.0f, 0.5f, 0}, 20);
    Release({3.0f, 0.5f, 0});
    EXPECT_FLOAT_EQ(AllCoverage(), 0);
    EXPECT_TRUE(strokes().pooledStamps().empty());
}

TEST_F(BrushTeethMouthTest, StrokesPaintTheirColumnOnlyAndStayThroughFramesAndScreenshots) {
    ToBrushing();
    // The finger wanders sideways as it goes up and down: the strokes keep to the column.
    Stroke({{kColumns[0] + 2.0f, kMouthY + 1.3f, 0}, {kColumns[0] - 1.0f, kMouthY - 1.3f, 0}});
    EXPECT_TRUE(log.Contains("开始刷牙"));
    EXPECT_GT(ColumnCoverage(kColumns[0]), 0.5f);
    for (int i = 1; i < 6; ++i) {
        EXPECT_FLOAT_EQ(ColumnCoverage(kColumns[i]), 0) << "column " << i + 1;
    }
    EXPECT_NEAR(At("口腔舞台/口腔/刷牙/刷牙").x, kColumns[0], 1e-3f);

    const float painted = ColumnCoverage(kColumns[0]);
    Seconds(2);
    EXPECT_FLOAT_EQ(ColumnCoverage(kColumns[0]), painted);
    auto renderer = engine::Renderer::CreateHeadless(engine);
    ASSERT_NE(renderer, nullptr);
    const auto shot =
        std::filesystem::temp_directory_path() / ("ht-brush-" + std::to_string(::getpid()) + "-strokes.png");
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    std::filesystem::remove(shot);
    // The foam shows where the brush went; elsewhere the stained teeth.
    const Vec2 brushed = Screen({kColumns[0], kUpperY, 0});
    const Vec2 stained = Screen({kColumns[3], kUpperY, 0});
    const engine::Rgba8 a = renderer->ReadPixel(static_cast<int>(brushed.x), static_cast<int>(brushed.y));
    const engine::Rgba8 b = renderer->ReadPixel(static_cast<int>(stained.x), static_cast<int>(stained.y));
    EXPECT_GT(a.b, b.b + 20) << "foam over white enamel is bluer than the yellow stain";
    Frames(3);
    EXPECT_FLOAT_EQ(ColumnCoverage(kColumns[0]), painted);
}

TEST_F(BrushTeethMouthTest, SixContactsFinishAColumnAndThe36thEndsBrushing) {
    ToBrushing();
    auto& b = brush();
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE("column " + std::to_string(column + 1));
        EXPECT_EQ(b._pointcount, column);
        // Each stroke over both teeth counts twice: three strokes a column.
        EXPECT_EQ(BrushColumn(kColumns[column]), 3);
        EXPECT_EQ(b._pointcount, column + 1);
        EXPECT_NEAR(b.mask,
                    BrushTeethToothBrush::kMaskStep * static_cast<float>(6 * b._pointcount + b._blotcount),
                    1e-4f);
        if (column < 5) {
            EXPECT_NEAR(strokes().column(), kColumns[column + 1], 1e-3f) << "the brush moves on";
        }
    }
    EXPECT_FALSE(b._blotbool);
    EXPECT_EQ(log.Count("摩擦1"), 36u);
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step4"), 1);
    EXPECT_TRUE(log.Contains("刷牙完成"));
    Frames(1);
    EXPECT_EQ(engine.activeScene()->FindPath("ProgressBar"), nullptr) << "the bar goes";
    // Every column handed to the drawer is one of the six, in order.
    const std::vector<float> columns = messages->Columns();
    ASSERT_FALSE(columns.empty());
    int at = 0;
    for (float x : columns) {
        if (std::fabs(x - kColumns[at]) > 1e-3f) {
            ++at;
        }
        ASSERT_LT(at, 6);
        EXPECT_NEAR(x, kColumns[at], 1e-3f);
    }
    EXPECT_EQ(at, 5);

    // Brushing on changes nothing.
    BrushColumn(kColumns[5], 2);
    BrushColumn(kColumns[2], 2);
    EXPECT_EQ(log.Count("摩擦1"), 36u);
    EXPECT_EQ(messages->Columns().size(), columns.size());
    EXPECT_EQ(messages->Count(MsgKeys::OnPlayDBStepDiagram, "Step4"), 1);

    // Those presses also ended the announcement: the brush is put away and the cup comes.
    ASSERT_TRUE(Until([this] { return Obj("口腔舞台/漱口杯").activeSelf(); }));
    EXPECT_FALSE(Obj("口腔舞台/口腔/刷牙/刷牙").activeSelf());
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
}

TEST_F(BrushTeethMouthTest, TheRinseCleansTheTeethAndTheLevelEndsWithLevelindex3) {
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{1, 3}, Case{2, 3}, Case{3, 3}, Case{5, 5}}) {
        SCOPED_TRACE("Levelindex " + std::to_string(c.before));
        Load();
        engine.store().SetInt("Levelindex", c.before);
        ToRinse();
        Rinse();
        EXPECT_TRUE(log.Contains("开始漱口"));
        Frames(1);
        EXPECT_EQ(engine.activeScene()->FindPath("口腔舞台/漱口杯"), nullptr);
        EXPECT_EQ(engine.activeScene()->FindPath("口腔舞台/口腔/牙渍"), nullptr) << "the stains go at once";
        EXPECT_EQ(Get<engine::SkeletonFigure>("口腔舞台/口腔/口腔").LastAnimationName(), "WashMouth");
        ASSERT_TRUE(Until([this] { return log.Contains("刷牙完成  播放闪亮粒子"); }));
        const double rinsed = engine.time().time;
        EXPECT_EQ(engine.store().GetInt("Levelindex"), c.after);
        EXPECT_TRUE(Until([this] { return messages->Said("太棒了牙齿刷得白花花的"); }, 0.5));
        EXPECT_TRUE(log.Contains("闪亮2"));
        Until([&] { return engine.time().time >= rinsed + 2.9; });
        EXPECT_EQ(messages->Count(MsgKeys::PLAY_GAMEOVER_ANIM), 0);
        Seconds(0.2);
        EXPECT_EQ(messages->Count(MsgKeys::PLAY_GAMEOVER_ANIM, "刷牙游戏"), 1);
        log.Clear();
    }
}

// The cup goes in the same call that schedules the rinsing sound: the sound must still come.
TEST_F(BrushTeethMouthTest, RinseSoundPlaysAfterTheCupIsGone) {
    ToRinse();
    const Vec3 cup = At("口腔舞台/漱口杯");
    Press(cup);
    for (int i = 1; i <= 40 && !log.Contains("开始漱口"); ++i) {
        engine.input().QueuePointerMove(
            Screen(Vec3::Lerp(cup, {-1.2f, -0.3f, 0}, static_cast<float>(i) / 40)));
        Frames(1);
    }
    ASSERT_TRUE(log.Contains("开始漱口"));
    log.Clear();
    Frames(1);
    ASSERT_EQ(engine.activeScene()->FindPath("口腔舞台/漱口杯"), nullptr);
    auto rinsing = [this] {
        for (const auto& line : log.Lines()) {
            if (line.text == "漱口") {  // the clip's name, as the audio manager logs every effect it plays
                return true;
            }
        }
        return false;
    };
    Seconds(0.2);
    EXPECT_FALSE(rinsing()) << "0.3 s after the cup reached the mouth, not at once";
    Seconds(0.15);
    EXPECT_TRUE(rinsing());
}

// Two touches of the mouth before the cup's destroy takes effect (here the mouth's second collider) must
// rinse once: one finale, not two.
TEST_F(BrushTeethMouthTest, ASecondMouthTouchBeforeTheCupGoesRinsesOnce) {
    ToRinse();
    auto& extra = Obj("口腔舞台/口腔").AddComponent<engine::BoxCollider2D>(Vec2{6.0f, 2.5f});
    extra.SetOffset({-1.2f, -0.3f});
    extra.SetTrigger(true);
    Rinse();
    EXPECT_EQ(log.Count("开始漱口"), 1u);
    ASSERT_TRUE(Until([this] { return messages->Count(MsgKeys::PLAY_GAMEOVER_ANIM) > 0; }));
    Seconds(4);
    EXPECT_EQ(messages->Count(MsgKeys::PLAY_GAMEOVER_ANIM), 1);
    EXPECT_EQ(log.Count("刷牙完成  播放闪亮粒子"), 1u);
}

TEST_F(BrushTeethMouthTest, ACupLetGoAwayFromTheMouthSpringsHome) {
    ToRinse();
    const Vec3 home = At("口腔舞台/漱口杯");
    Press(home);
    MoveTo(home, {5.0f, 3.0f, 0}, 10);
    Release({5.0f, 3.0f, 0});
    EXPECT_TRUE(log.Contains("放开漱口杯"));
    EXPECT_TRUE(log.Contains("安装错误"));
    Seconds(0.6);
    EXPECT_LT((At("口腔舞台/漱口杯") - home).Length(), 0.01f);
    EXPECT_FALSE(log.Contains("开始漱口"));
}

}  // namespace
