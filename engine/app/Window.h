#pragma once

#include "engine/app/InputEvent.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>

union SDL_Event;

namespace engine {

class Renderer;

/// The event pump of a windowed run. The window itself is the renderer's: it opens it, draws into it,
/// letterboxes the screen in it and turns it for portrait screens. This turns SDL's events into quitting,
/// fullscreen and the game's input, with positions in the engine's screen pixels.
class Window {
public:
    /// Smallest window side, in pixels: letterboxed into less, the screen stops being readable for a
    /// child. Square, so that it holds when the window turns for a portrait screen.
    static constexpr int kMinSide = 480;

    /// Sets the window's minimum size (the window's own smaller side when it opened smaller).
    explicit Window(Renderer& renderer);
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
    /// F11. Without a window manager SDL's desktop fullscreen may leave the window as it was; then the
    /// window is laid over its whole display by hand, and put back on the next F11.
    void ToggleFullscreen();
    /// A touch position, 0..1 across the window, to screen pixels through the renderer's letterbox.
    Vec2 TouchToScreen(float x, float y) const;

    Renderer& renderer_;
    long long finger_ = -1;  // the finger that drives the pointer; -1 for none
    struct Placement {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::optional<Placement> beforeCover_;  // the window's place before F11 made it cover the display
};

}  // namespace engine
