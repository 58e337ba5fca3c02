/*
 * Checks the mapping between world positions and screen pixels, first with no camera in the scene
 * and then through a camera tagged as the main one.
 */
#include "engine/ui/ScreenPoint.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScreenPoint, WithoutACameraTheDefaultCameraMaps) {
    Engine engine;
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadSceneNow("Empty");
    struct Case {
        Vec3 world;
        Vec2 screen;
    };
    // One world unit is 108 pixels here, so (1, -1) lands at 960 + 108 and 540 - 108; depth does
    // not shift the result.
    for (const Case& c :
         {Case{{0, 0, 0}, {960, 540}}, Case{{1, -1, 0}, {1068, 432}}, Case{{-5, 5, 3}, {420, 1080}}}) {
        EXPECT_EQ(WorldToScreen(engine, c.world), c.screen);
        Vec3 back = ScreenToWorld(engine, c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_FLOAT_EQ(back.z, 0);  // 10 in front of the camera at z = -10
    }
}

TEST(ScreenPoint, TheMainCameraMaps) {
    Engine engine;
    engine.RegisterScene("Cam", [](Scene& s) {
        GameObject& cam = s.CreateObject("Cam");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({10, 0, -10});
        // Twice the default half height, so a unit covers 1080 / 20 = 54 pixels.
        cam.AddComponent<Camera>().orthographicSize = 10;
    });
    engine.LoadSceneNow("Cam");
    EXPECT_EQ(WorldToScreen(engine, {10, 0, 0}), (Vec2{960, 540}));
    EXPECT_EQ(WorldToScreen(engine, {11, 1, 0}), (Vec2{1014, 594}));
}

}  // namespace
}  // namespace engine
