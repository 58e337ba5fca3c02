#include <cstdlib>
#include <filesystem>

#include "engine/anim/SkeletonFigure.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hints/Finger_Tips.h"
#include "game/hints/MaskManager.h"
#include "game/hints/Tips_Touch.h"
#include "tests/game/hints/HintsTestKit.h"

namespace {

class HintPrefabsTest : public HintsTest {};

// A level in the middle of a step: the step diagram down and playing, a tool with its click hint, the
// finger sliding, an arrow and the progress bar part way. Every picture must load; with HT_HINTS_SHOT set
// the frame is also saved there as a PNG to look at.
TEST_F(HintPrefabsTest, ALevelWithEveryHintShowsAllItsArt) {
    engine::GameObject* tool = nullptr;
    Load([&](engine::Scene& scene) {
        AddBackground(scene, "Sprite/LevelSelect/背景");
        tool = &scene.CreateObject("牙刷");
        tool->transform().SetPosition({-6.2f, -3.0f, 0});
        tool->AddComponent<engine::SpriteRenderer>(engine::Sprite{"Figures/Buddies/brush"});
        AddProgressBar(scene, {-1.5f, 4.25f, 0});
    });
    Tips_Touch::Instance().ShowChildObjectClick(*tool, 2);
    Tips_Touch::Instance().Show({6.6f, 1.0f}, MoveType::up);
    Finger_Tips::Instance().ShowFinger({4.6f, -3.6f}, {7.4f, -2.2f}, 1.5f, true);
    MaskManager::Instance().MaskMove(0.6f);
    MessageCenter::DispatchMessage(StepDiagram::kMessage,
                                   MessageEntity(std::nullopt, {std::string("Step3")}));
    Frames(30 + 50);

    engine::Renderer& renderer = sys.renderer();
    renderer.RenderNow();
    EXPECT_TRUE(renderer.missingTextures().empty()) << renderer.missingTextures().front();
    EXPECT_NEAR(hints.stepDiagram->transform().position().y, 0, 0.01f);
    if (const char* shot = std::getenv("HT_HINTS_SHOT")) {
        EXPECT_TRUE(renderer.SaveScreenshot(shot));
    }
}

TEST_F(HintPrefabsTest, EveryStepOfTheDiagramShowsItsArt) {
    Load();
    engine::Renderer& renderer = sys.renderer();
    for (const char* step : {"Step1", "Step2", "Step3", "Step4", "Step5"}) {
        MessageCenter::DispatchMessage(StepDiagram::kMessage,
                                       MessageEntity(std::nullopt, {std::string(step)}));
        for (int i = 0; i < 4; ++i) {
            Frames(45);
            renderer.RenderNow();
        }
    }
    EXPECT_TRUE(renderer.missingTextures().empty()) << renderer.missingTextures().front();
}

}  // namespace
