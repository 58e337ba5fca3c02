#include <cmath>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/FigureSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/ui/ModalPanel.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

class StepDiagramTest : public HintsTest {
protected:
    void SetUp() override { Load(); }

    void Announce(const std::string& step) {
        MessageCenter::DispatchMessage(StepDiagram::kMessage, MessageEntity(std::nullopt, {step}));
    }
    float PanelY() const { return hints.stepDiagram->transform().position().y; }
    engine::SkeletonFigure& Figure() const {
        return *hints.stepDiagram->child(0)->GetComponent<engine::SkeletonFigure>();
    }
    // Frames of 1/60 s in `seconds`.
    static int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
};

TEST_F(StepDiagramTest, EveryStepOfTheFigureLastsAFewSeconds) {
    for (const char* step : {"Step1", "Step2", "Step3", "Step4", "Step5"}) {
        EXPECT_TRUE(Figure().HasAnimation(step)) << step;
        EXPECT_GE(Figure().Duration(step), 2.0f) << step;
        EXPECT_LE(Figure().Duration(step), 5.0f) << step;
    }
}

// The whole announcement without a tap: down in 0.7 s, the step from 0.5 s, the flag and the rise at its end.
TEST_F(StepDiagramTest, WithoutATapTheFlagIsSetWhenTheStepEndsAndThePanelRises) {
    EXPECT_FLOAT_EQ(PanelY(), StepDiagram::kHiddenY);
    StepDiagram::stepdiagrambool = true;  // left over from the last step, never consumed
    Announce("Step2");
    EXPECT_TRUE(log.Contains("步骤图向下"));

    int waited = 0;
    while (!Figure().IsPlaying() && waited < 60) {
        Frames(1);
        ++waited;
    }
    EXPECT_EQ(waited, FramesOf(0.5f));
    EXPECT_EQ(Figure().LastAnimationName(), "Step2");
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_TRUE(StepDiagram::inputbool);

    // Played once: it ends on the last of its frames after the one it started in.
    const int stepFrames = FramesOf(Figure().Duration("Step2"));
    Frames(stepFrames - 1);
    EXPECT_NEAR(PanelY(), 0, 1e-3f);
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    Frames(1);
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
    EXPECT_FALSE(StepDiagram::inputbool);
    EXPECT_EQ(log.Count("步骤图向上"), 1u);
    Frames(FramesOf(0.5f) + 1);
    EXPECT_NEAR(PanelY(), StepDiagram::kHiddenY, 1e-3f);
}

TEST_F(StepDiagramTest, ATapBeforeTheStepPlaysDoesNotEndTheAnnouncement) {
    Announce("Step1");
    Frames(FramesOf(0.2f));
    Tap();
    Frames(FramesOf(0.2f));
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_FALSE(log.Contains("步骤图向上"));
    Frames(FramesOf(0.2f));
    EXPECT_TRUE(StepDiagram::inputbool);
    EXPECT_EQ(Figure().LastAnimationName(), "Step1");
    Frames(FramesOf(0.2f));
    EXPECT_NEAR(PanelY(), 0, 1e-3f);
}

// The waiting level consumes the flag at once; the step's own end later must not hand it a second one.
TEST_F(StepDiagramTest, ATapDuringTheStepRaisesThePanelOnceAndTheStepsEndChangesNothing) {
    Announce("Step3");
    Frames(FramesOf(1.0f));
    Tap();
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
    EXPECT_FALSE(StepDiagram::inputbool);
    StepDiagram::stepdiagrambool = false;  // the level takes it
    EXPECT_TRUE(Figure().IsPlaying()) << "the panel carries the step out of view";

    Frames(FramesOf(0.5f) + 1);
    EXPECT_NEAR(PanelY(), StepDiagram::kHiddenY, 1e-3f);
    Frames(FramesOf(Figure().Duration("Step3")));
    EXPECT_FALSE(Figure().IsPlaying());
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_EQ(log.Count("步骤图向上"), 1u);
    Tap();
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
}

// Paused during a step, the child taps the pause panel's buttons: the step goes on when the game does.
TEST_F(StepDiagramTest, ATapOnAnOpenPausePanelDoesNotEndTheAnnouncement) {
    Announce("Step2");
    Frames(FramesOf(1.0f));
    ASSERT_TRUE(StepDiagram::inputbool);
    engine::GameObject& panel = engine.CreateObject("暂停界面");
    panel.AddComponent<engine::ModalPanel>();
    Tap();
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_TRUE(StepDiagram::inputbool);
    panel.SetActive(false);
    Tap();
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
}

TEST_F(StepDiagramTest, ANewAnnouncementWhileOnePlaysStartsOverWithTheNewStep) {
    Announce("Step1");
    Frames(FramesOf(1.5f));
    Announce("Step4");
    EXPECT_EQ(log.Count("步骤图向下"), 2u);
    Tap();  // within the new drop: the old step is over, the new one has not begun
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    Frames(FramesOf(0.5f) + 1);
    EXPECT_EQ(Figure().LastAnimationName(), "Step4");
    Frames(FramesOf(Figure().Duration("Step4")));
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
    EXPECT_EQ(log.Count("步骤图向上"), 1u);
}

// Leaving a level before its end does not empty the bus: an announcement in the next scene must not reach
// the destroyed panel.
TEST_F(StepDiagramTest, TheOldStepEndingDuringANewDropDoesNotEndTheNewAnnouncement) {
    Announce("Step1");
    // The new announcement comes just before Step1 would end.
    Frames(FramesOf(0.5f + Figure().Duration("Step1") - 0.1f));
    Announce("Step2");
    Frames(FramesOf(0.3f));
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    EXPECT_EQ(log.Count("步骤图向上"), 0u);
}

TEST_F(StepDiagramTest, APanelThatIsGoneNoLongerHearsAnnouncements) {
    engine.RegisterScene("Other", [](engine::Scene&) {});
    engine.LoadScene("Other");
    Frames(1);
    log.Clear();
    Announce("Step1");
    Frames(FramesOf(1.0f));
    EXPECT_FALSE(log.Contains("步骤图向下"));
    EXPECT_FALSE(StepDiagram::inputbool);
}

TEST_F(StepDiagramTest, AnAnnouncementWithoutAStepNameWaitsForATap) {
    MessageCenter::DispatchMessage(StepDiagram::kMessage, nullptr);
    Frames(FramesOf(0.5f) + 1);
    EXPECT_TRUE(StepDiagram::inputbool);
    Frames(FramesOf(6.0f));
    EXPECT_FALSE(StepDiagram::stepdiagrambool);
    Tap();
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
}

}  // namespace

namespace {

// The dentist and dental-beauty levels bring step figures of their own; the others keep the default one.
class StepFigureTest : public HintsTest {};

TEST_F(StepFigureTest, ALevelsOwnStepFigurePlaysItsSteps) {
    engine::FigureParseResult parsed = engine::ParseFigure(
        R"({"animations": {"Step1": {"duration": 1}, "Step5": {"duration": 2}}})", "Figures/DentistSteps");
    ASSERT_NE(parsed.figure, nullptr) << parsed.error;
    sys.figures().library().AddFigure("Figures/DentistSteps", parsed.figure);
    stepFigure = "Figures/DentistSteps";
    Load();
    auto* figure = hints.stepDiagram->child(0)->GetComponent<engine::SkeletonFigure>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->resourcePath(), "Figures/DentistSteps");
    EXPECT_FALSE(figure->HasAnimation("Step2"));

    MessageCenter::DispatchMessage(StepDiagram::kMessage,
                                   MessageEntity(std::nullopt, {std::string("Step5")}));
    Frames(30 + 1);
    EXPECT_EQ(figure->LastAnimationName(), "Step5");
    Frames(120);
    EXPECT_TRUE(StepDiagram::stepdiagrambool);
}

TEST_F(StepFigureTest, WithoutOneTheDiagramKeepsTheDefaultFigure) {
    Load();
    auto* figure = hints.stepDiagram->child(0)->GetComponent<engine::SkeletonFigure>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->resourcePath(), hintprefabs::kDefaultStepFigure);
    EXPECT_TRUE(figure->HasAnimation("Step4"));
    EXPECT_FALSE(SetStepFigure(*hints.tips, "Figures/DentistSteps")) << "no figure on the hint root";
}

}  // namespace
