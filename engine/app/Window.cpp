#include "engine/app/Window.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// A soft mint, the colour of a fresh toothpaste.
constexpr Uint8 kClear[3] = {198, 236, 224};

}  // namespace

Vec2 WindowToScreen(Vec2 window, Vec2 windowSize, Vec2 screenSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return {};
    }
    return {window.x * screenSize.x / windowSize.x, (windowSize.y - window.y) * screenSize.y / windowSize.y};
}

std::unique_ptr<Window> Window::Open(bool fullscreen, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // SDL falls back on drivers that show nothing when there is no display; unless asked for by name
    // (SDL_VIDEODRIVER), those count as no video device.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        error = "no display; only the " + driver + " video driver is available";
        SDL_Quit();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("Happy Teeth", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kDefaultWidth, kDefaultHeight, flags);
    if (window == nullptr) {
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("window open: video driver {}, renderer {}", SDL_GetCurrentVideoDriver(), info.name);
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

Vec2 Window::ToScreen(float x, float y, const Screen& screen) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return WindowToScreen({x, y}, {static_cast<float>(w), static_cast<float>(h)},
                          {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
}

void Window::PollEvents(const Screen& screen, const Handlers& handlers) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        Handle(e, screen, handlers);
    }
}

void Window::Handle(const SDL_Event& e, const Screen& screen, const Handlers& h) {
    auto send = [&](InputEvent::Kind kind, Vec2 at, Key key = Key::A) {
        if (h.input) {
            h.input(InputEvent{kind, at, key});
        }
    };
    const Vec2 screenSize{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    switch (e.type) {
        case SDL_QUIT:
            if (h.quit) {
                h.quit();
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat != 0) {
                break;
            }
            if (e.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
            } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                send(InputEvent::Kind::Key, {}, Key::Back);
            } else if (e.key.keysym.sym == SDLK_a) {
                send(InputEvent::Kind::Key, {}, Key::A);
            }
            break;
        // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; the finger events speak for them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                send(InputEvent::Kind::Down,
                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), screen));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                send(InputEvent::Kind::Up,
                     ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), screen));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                send(InputEvent::Kind::Move,
                     ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), screen));
            }
            break;
        // Finger positions are 0..1 across the window, top-left origin.
        case SDL_FINGERDOWN:
            if (finger_ < 0) {
                finger_ = e.tfinger.fingerId;
                send(InputEvent::Kind::Down, WindowToScreen({e.tfinger.x, e.tfinger.y}, {1, 1}, screenSize));
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) {
                send(InputEvent::Kind::Move, WindowToScreen({e.tfinger.x, e.tfinger.y}, {1, 1}, screenSize));
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == finger_) {
                finger_ = -1;
                send(InputEvent::Kind::Up, WindowToScreen({e.tfinger.x, e.tfinger.y}, {1, 1}, screenSize));
            }
            break;
        default:
            break;
    }
}

void Window::Present() {
    SDL_SetRenderDrawColor(renderer_, kClear[0], kClear[1], kClear[2], 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::FollowOrientation(const Screen& screen) {
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const bool wantPortrait = screen.height() > screen.width();
    if (wantPortrait != (h > w) && w != h) {
        SDL_SetWindowSize(window_, h, w);
    }
}

}  // namespace engine
