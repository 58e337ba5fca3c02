#pragma once

#include "engine/app/InputEvent.h"
#include "engine/core/Math.h"

#include <functional>

union SDL_Event;

namespace engine {

class Renderer;

/// The event pump of a windowed run. The window itself is the renderer's: it opens it, draws into it,
/// letterboxes the screen in it and turns it for portrait screens. This turns SDL's events into quitting,
/// fullscreen and the game's input, with positions in the engine's screen pixels.
class Window {
public:
    explicit Window(Renderer& renderer) : renderer_(renderer) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    struct Handlers {
        /// Pointer, touch and key input, in the engine's screen pixels. Unset: window input is ignored.
        std::function<void(const InputEvent&)> input;
        std::function<void()> quit;
    };
    /// Handles every pending event: the renderer's own (resizes, lost textures), closing the window, F11,
    /// and input for `handlers.input`.
    void PollEvents(const Handlers& handlers);
    void Present();

private:
    void Handle(const SDL_Event& e, const Handlers& handlers);
    /// A touch position, 0..1 across the window, to screen pixels through the renderer's letterbox.
    Vec2 TouchToScreen(float x, float y) const;

    Renderer& renderer_;
    long long finger_ = -1;  // the finger that drives the pointer; -1 for none
};

}  // namespace engine
