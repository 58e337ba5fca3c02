#include "engine/app/Window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowToScreen, MapsWindowPixelsToTheScreenWithTheOriginBottomLeft) {
    struct Case {
        Vec2 window;
        Vec2 windowSize;
        Vec2 screen;
    };
    const Case cases[] = {
        {{0, 0}, {1280, 720}, {0, 1080}},
        {{1280, 720}, {1280, 720}, {1920, 0}},
        {{640, 360}, {1280, 720}, {960, 540}},
        {{100, 700}, {1000, 1000}, {192, 324}},  // a square window stretches the screen
        {{0.5f, 0.25f}, {1, 1}, {960, 810}},     // touch positions are 0..1
        {{5, 5}, {0, 0}, {0, 0}},                // a minimised window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowToScreen(c.window, c.windowSize, {1920, 1080}), c.screen)
            << c.window.x << "," << c.window.y << " in " << c.windowSize.x << "x" << c.windowSize.y;
    }
}

}  // namespace
}  // namespace engine
