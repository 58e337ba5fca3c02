#include "engine/app/Subsystems.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The figure system is left out here: engine/anim and engine/tween both declare `engine::Ease`, so this
// file cannot see it beside the tween manager. The App tests run it with the rest.
class SubsystemsTest : public ::testing::Test {
protected:
    rendertest::TempAssets assets_;
    Engine engine_{rendertest::ConfigFor(assets_.dir())};
};

TEST_F(SubsystemsTest, EachSystemLivesWhileTheSetDoes) {
    {
        Subsystems sys(engine_);
        EXPECT_EQ(Renderer::Current(), &sys.renderer());
        EXPECT_TRUE(sys.renderer().headless());
        EXPECT_EQ(TweenManager::Current(), &sys.tweens());
        EXPECT_EQ(UISystem::Current(), &sys.ui());
        EXPECT_EQ(&sys.ui().engine(), &engine_);
    }
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_EQ(TweenManager::Current(), nullptr);
    EXPECT_EQ(UISystem::Current(), nullptr);
    EXPECT_EQ(engine_.persistentScene().rootCount(), 0u);  // the UI's event system went with it

    // One after another, as a test suite makes them.
    Subsystems again(engine_);
    EXPECT_EQ(UISystem::Current(), &again.ui());
}

TEST_F(SubsystemsTest, TheUiEventSystemIsAPersistentObject) {
    Subsystems sys(engine_);
    engine_.RegisterScene("S", [](Scene& s) { s.CreateObject("Thing"); });
    engine_.LoadSceneNow("S");
    // The kept objects of the run's systems (the physics pointer dispatcher too): one carries the events.
    EventSystem* kept = nullptr;
    for (size_t i = 0; i < engine_.persistentScene().rootCount(); ++i) {
        if (auto* es = engine_.persistentScene().root(i)->GetComponent<EventSystem>()) {
            kept = es;
        }
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(sys.ui().eventSystem(), kept);
}

TEST_F(SubsystemsTest, UiSpriteSizesComeFromTheRendererWithoutDrawing) {
    Subsystems sys(engine_);
    ASSERT_TRUE(sys.ui().hasSpriteSizeSource());
    EXPECT_EQ(sys.ui().SpriteSize(Sprite{"Solid/red"}), (Vec2{10, 10}));
    EXPECT_EQ(sys.ui().SpriteSize(Sprite{"Solid/none"}), (Vec2{0, 0}));
    EXPECT_EQ(sys.renderer().stats().framesDrawn, 0);
    EXPECT_EQ(sys.renderer().missingTextures(), (std::vector<std::string>{"Solid/none"}));
}

TEST_F(SubsystemsTest, TweensAdvanceWithTheEnginesFrames) {
    Subsystems sys(engine_);
    engine_.RegisterScene("S", [](Scene& s) { s.CreateObject("Mover"); });
    engine_.LoadSceneNow("S");
    GameObject* mover = engine_.Find("Mover");
    ASSERT_NE(mover, nullptr);
    Tweens::Move(mover->transform(), {6, 0, 0}, 1.0f);
    engine_.StepFrames(30);
    const float x = mover->transform().position().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 6);
    engine_.StepFrames(30);
    EXPECT_FLOAT_EQ(mover->transform().position().x, 6);
}

}  // namespace
}  // namespace engine
