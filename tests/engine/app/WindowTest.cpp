/*
 * Pushes hand-made SDL events into SDL's queue and checks what Window::PollEvents hands to the
 * input and quit handlers. The fixture builds an engine with a fixed screen size, then a software
 * renderer with its window; each test wraps that renderer in a Window. SDL's y grows downward
 * while the screen's grows upward, so expected positions are flipped as well as scaled.
 */
#include "engine/app/Window.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// The default `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks an event that SDL made
// from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// As in SDL's own finger events, x and y run from 0 to 1 across the window, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero repeat marks the key as held down rather than newly pressed.
SDL_Event KeyDown(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// A 400 x 300 window on SDL's dummy video driver shows the 200 x 100 screen at twice its size, with
// 50-pixel bars above and below: window (200, 150) is the screen's centre (100, 50).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine_ = std::make_unique<Engine>();
        engine_->screen().SetSize(200, 100);
        WindowOptions options;
        options.width = 400;
        options.height = 300;
        options.kind = RendererKind::Software;
        std::string error;
        renderer_ = Renderer::CreateWindowed(*engine_, options, &error);
        // Skipping here leaves out the test body, but TearDown still runs, so it must cope with a
        // null renderer.
        if (!renderer_) {
            GTEST_SKIP() << "no dummy video driver: " << error;
        }
        // The queue belongs to SDL, not to one Window, so events left here would reach the first
        // Window of a test.
        Window(*renderer_).PollEvents({});  // the window's own start-up events
    }
    void TearDown() override {
        // The renderer was created from *engine_, so it goes first.
        renderer_.reset();
        engine_.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(WindowTest, TurnsEventsIntoInputInScreenPixels) {
    using K = InputEvent::Kind;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<InputEvent> input;
        bool quit = false;
    };
    // Window (0, 50) is the top left of the picture: (50 - 50) / 2 = 0 pixels below the top, so y
    // is 100. Window (400, 250) is 100 pixels below the top, so y is 0. A second finger is ignored
    // even when the first lifts; it counts only after a new press. F11 comes twice so that later
    // cases find the window at its first size.
    const Case cases[] = {
        {"mouse through the letterbox",
         {Button(SDL_MOUSEBUTTONDOWN, 200, 150), Motion(0, 50), Button(SDL_MOUSEBUTTONUP, 400, 250)},
         {{K::Down, {100, 50}}, {K::Move, {0, 100}}, {K::Up, {200, 0}}}},
        {"other buttons are not the pointer",
         {Button(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, 200, 150, 2)},
         {}},
        {"mouse events made from touches are left to the finger events",
         {Button(SDL_MOUSEBUTTONDOWN, 200, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Motion(10, 10, SDL_TOUCH_MOUSEID)},
         {}},
        {"touch positions are fractions of the window",
         {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0, 50.0f / 300),
          Finger(SDL_FINGERUP, 7, 1, 250.0f / 300)},
         {{K::Down, {100, 50}}, {K::Move, {0, 100}}, {K::Up, {200, 0}}}},
        {"only the first finger drives the pointer",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0, 0.5f),
          Finger(SDL_FINGERMOTION, 2, 0, 0.5f), Finger(SDL_FINGERUP, 2, 0, 0.5f),
          Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0, 0.5f)},
         {{K::Down, {100, 50}}, {K::Up, {100, 50}}, {K::Down, {0, 50}}}},
        {"keys",
         {KeyDown(SDLK_ESCAPE), KeyDown(SDLK_AC_BACK), KeyDown(SDLK_a), KeyDown(SDLK_a, 1), KeyDown(SDLK_b)},
         {{K::Key, {}, Key::Back}, {K::Key, {}, Key::Back}, {K::Key, {}, Key::A}}},
        {"F11 is the window's own", {KeyDown(SDLK_F11), KeyDown(SDLK_F11)}, {}},
        {"closing the window", {Quit()}, {}, true},
    };
    for (const Case& c : cases) {
        // A new Window for each case, because the finger case ends with a finger still down.
        Window window(*renderer_);
        std::vector<InputEvent> input;
        bool quit = false;
        Window::Handlers handlers;
        handlers.input = [&input](const InputEvent& e) { input.push_back(e); };
        handlers.quit = [&quit] { quit = true; };
        // Copies each event, since SDL_PushEvent takes a non-const pointer and the table is const.
        for (SDL_Event e : c.events) {
            ASSERT_EQ(SDL_PushEvent(&e), 1) << c.name << ": " << SDL_GetError();
        }
        window.PollEvents(handlers);
        // Stops the test on a different count, as the loop below indexes both lists by the same i.
        ASSERT_EQ(input.size(), c.input.size()) << c.name;
        for (size_t i = 0; i < input.size(); ++i) {
            EXPECT_EQ(input[i], c.input[i])
                << c.name << ", event " << i << ": got " << input[i].position.x << "," << input[i].position.y;
        }
        EXPECT_EQ(quit, c.quit) << c.name;
    }
}

TEST_F(WindowTest, WithoutAnInputHandlerTheWindowsInputIsIgnored) {
    Window window(*renderer_);
    bool quit = false;
    Window::Handlers handlers;
    handlers.quit = [&quit] { quit = true; };
    // Quit comes last, so seeing it proves that the press and the key before it were passed over
    // without ending the poll.
    for (SDL_Event e : {Button(SDL_MOUSEBUTTONDOWN, 200, 150), KeyDown(SDLK_ESCAPE), Quit()}) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    window.PollEvents(handlers);  // must not call the missing handler
    EXPECT_TRUE(quit);
}

TEST_F(WindowTest, F11CoversTheDisplayWithoutAWindowManagerAndPutsTheWindowBack) {
    Window window(*renderer_);
    SDL_Window* sdl = renderer_->sdlWindow();
    int minW = 0;
    int minH = 0;
    // A minimum of 300 each way still allows 400 x 300, which the last check needs.
    SDL_GetWindowMinimumSize(sdl, &minW, &minH);
    EXPECT_EQ(minW, 300) << "a window opened smaller than the minimum keeps its size";
    EXPECT_EQ(minH, 300);

    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &display), 0);
    auto size = [sdl] {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        return std::pair{w, h};
    };
    // A failed ASSERT leaves only this lambda, not the test.
    auto press = [&window](SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        window.PollEvents({});
    };
    press(KeyDown(SDLK_F11));
    // Covering the display allows a window larger than its bounds, so this is not an equality.
    EXPECT_GE(size().first, display.w);
    EXPECT_GE(size().second, display.h);
    press(KeyDown(SDLK_F11));
    EXPECT_EQ(size(), (std::pair{400, 300}));
}

}  // namespace
}  // namespace engine
