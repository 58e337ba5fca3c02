/*
 * Checks the route from one scene to another through the loading screen, counted in frames of 1/60
 * s. LoadNextScene stores the target in SceneMgr and opens SceneLoading at the end of the calling
 * frame; that screen then moves on to the stored target. Two near-empty scenes make the load
 * itself instant, so the counts measure the screen's own holding time. Direct loads and reloads
 * are compared with this route, as they leave deferred actions and the screen orientation alone.
 */
#include "engine/anim/FigureSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/SceneMgr.h"
#include "scenes/shell/SceneLoadingScene.h"

#include <gtest/gtest.h>

namespace {

class SceneNavigationTest : public ::testing::Test {
protected:
    SceneNavigationTest() {
        engine::EngineConfig cfg;
        cfg.assetDir = HT_SOURCE_ASSET_DIR;
        e = std::make_unique<engine::Engine>(cfg);
        figures = std::make_unique<engine::FigureSystem>(*e);
        RegisterSceneLoading(*e);
        e->RegisterScene("Start", [](engine::Scene& s) { s.CreateObject("start"); });
        e->RegisterScene("Target", [](engine::Scene& s) { s.CreateObject("target"); });
        e->LoadSceneNow("Start");
    }
    ~SceneNavigationTest() override {
        // The figure system was built on the engine, so it is torn down first.
        figures.reset();
        e.reset();
    }

    // Steps until the active scene is `name`; returns the frames it took, or -1 after `limit` frames.
    int FramesUntil(const std::string& name, int limit = 400) {
        // Steps before it looks, so the result is at least 1 even when the scene is already
        // active.
        for (int i = 1; i <= limit; ++i) {
            e->Step(1.0 / 60);
            if (e->activeSceneName() == name) {
                return i;
            }
        }
        return -1;
    }

    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::FigureSystem> figures;
};

TEST_F(SceneNavigationTest, AnInstantLoadStillHoldsTheLoadingScreenFor101Frames) {
    SceneMgr::Instance().LoadNextScene("Target");
    EXPECT_EQ(SceneMgr::Instance().SceneName, "Target");
    e->Step(1.0 / 60);  // the frame of the call: the loading screen opens at its end
    ASSERT_EQ(e->activeSceneName(), "SceneLoading");
    // Counted from the frame after the call, as that one was stepped above; counted from the call
    // itself it is 102.
    EXPECT_EQ(FramesUntil("Target"), 101);
    EXPECT_NE(e->Find("target"), nullptr);
}

TEST_F(SceneNavigationTest, NavigationCancelsDeferredActionsButADirectLoadDoesNot) {
    int ran = 0;
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [&] { ++ran; });
    SceneMgr::Instance().LoadNextScene("Target");
    FramesUntil("Target");
    e->StepFrames(60);
    EXPECT_EQ(ran, 0);

    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [&] { ++ran; });
    e->LoadScene("Start");
    // 40 frames are about 0.67 s, enough for the 0.5 s action to run although the scene changed in
    // between.
    e->StepFrames(40);
    EXPECT_EQ(ran, 1);
}

TEST_F(SceneNavigationTest, ReloadAndPortraitTurn) {
    SceneMgr::Instance().LoadNextScene("Target");
    FramesUntil("Target");
    e->screen().SetOrientation(engine::ScreenOrientation::Portrait);
    e->ReloadActiveScene();
    e->Step(1.0 / 60);
    EXPECT_EQ(e->activeSceneName(), "Target");
    EXPECT_EQ(SceneMgr::Instance().SceneName, "Target");
    EXPECT_GT(e->screen().height(), e->screen().width());

    SceneMgr::Instance().LoadNextScene("Start");
    // Checked before any step: LoadNextScene turns the screen back at once, whereas the reload
    // above kept it in portrait.
    EXPECT_EQ(e->screen().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_GT(e->screen().width(), e->screen().height());
    EXPECT_EQ(FramesUntil("Start"), 102);  // the call's own frame, then 101
}

TEST_F(SceneNavigationTest, NoStoredTargetLeavesTheLoadingScreenAsItIs) {
    // The fixture does not reset this field, so a target from an earlier test could otherwise
    // still be set.
    SceneMgr::Instance().SceneName.reset();
    e->LoadScene("SceneLoading");
    // No scene has this name, so all 200 frames are stepped, well beyond the 101 after which a
    // stored target would have been loaded.
    EXPECT_EQ(FramesUntil("never", 200), -1);
    EXPECT_EQ(e->activeSceneName(), "SceneLoading");
    SceneMgr::Instance().SceneName = "";
    e->LoadScene("SceneLoading");
    EXPECT_EQ(FramesUntil("never", 200), -1);
}

}  // namespace
