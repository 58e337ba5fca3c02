#pragma once

#include "engine/app/InputEvent.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Screen;

/// Window pixels (origin top-left, y down) to the engine's screen pixels (origin bottom-left, y up):
/// the window shows the whole screen, stretched to its size.
Vec2 WindowToScreen(Vec2 window, Vec2 windowSize, Vec2 screenSize);

/// The desktop window and its renderer. For now a frame is cleared to one colour and presented; the
/// renderer that draws the scene takes this place.
class Window {
public:
    /// Starts SDL's video, opens a resizable 1280 x 720 window "Happy Teeth" and its renderer. nullptr,
    /// with `error` saying why, when there is no video device to open.
    static std::unique_ptr<Window> Open(bool fullscreen, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    struct Handlers {
        /// Pointer, touch and key input, in the engine's screen pixels. Unset: window input is ignored.
        std::function<void(const InputEvent&)> input;
        std::function<void()> quit;
    };
    /// Handles every pending event: closing the window, F11, and input for `handlers.input`.
    void PollEvents(const Screen& screen, const Handlers& handlers);
    void Present();
    void ToggleFullscreen();
    /// Turns the window to portrait or landscape proportions to follow the screen's orientation.
    void FollowOrientation(const Screen& screen);

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    void Handle(const SDL_Event& e, const Screen& screen, const Handlers& handlers);
    Vec2 ToScreen(float x, float y, const Screen& screen) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    long long finger_ = -1;  // the finger that drives the pointer; -1 for none
};

}  // namespace engine
