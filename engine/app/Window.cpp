/*
 * Turns SDL events into the engine's input events and takes the window in and out of fullscreen.
 * Each polled event is offered to the renderer first; what it leaves becomes pointer or key input,
 * with window positions converted to screen points by the renderer. Two things are remembered
 * between calls: the placement to return to after fullscreen, and the finger that currently acts
 * as the pointer.
 */
#include "engine/app/Window.h"

#include "engine/core/Input.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

Window::Window(Renderer& renderer) : renderer_(renderer) {
    if (SDL_Window* window = renderer_.sdlWindow()) {
        // Never more than the window opened at: a small window asked for stays as asked.
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // One side serves both dimensions, so a window opened at 200x500 gets a square minimum of
        // at most 200x200.
        const int side = std::min({kMinSide, w, h});
        SDL_SetWindowMinimumSize(window, side, side);
    }
}

void Window::ToggleFullscreen() {
    SDL_Window* window = renderer_.sdlWindow();
    if (window == nullptr) {
        return;
    }
    // A saved placement, not the renderer's state, marks a fullscreen entered from here, because
    // the borderless cover below has SDL's fullscreen switched off.
    if (beforeCover_) {
        // Leaving fullscreen, ours or SDL's: the window gets its place back, also where no window manager
        // would restore it.
        if (renderer_.fullscreen()) {
            renderer_.ToggleFullscreen();
        }
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, beforeCover_->w, beforeCover_->h);
        SDL_SetWindowPosition(window, beforeCover_->x, beforeCover_->y);
        beforeCover_.reset();
        return;
    }
    if (renderer_.fullscreen()) {
        renderer_.ToggleFullscreen();  // started fullscreen: there is no place to go back to
        return;
    }
    Placement before;
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.w, &before.h);
    // Read and kept before the switch, since afterwards the window may report the size of the
    // display.
    beforeCover_ = before;
    renderer_.ToggleFullscreen();
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window);
    // Without the display's bounds there is no telling whether the switch took, so it is left as
    // it is; the saved placement still lets the next toggle undo it.
    if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Both sides must reach the display's: a window still 1280x720 on a 1920x1080 display goes on
    // to the borderless cover.
    if (w >= display.w && h >= display.h) {
        return;  // fullscreen took
    }
    // No one resized it: cover the display with a borderless window instead.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

// Scales a finger position by the window size: (0.5, 0.25) in an 800x600 window is the window
// point (400, 150). With no window the size stays 0 and the point converted is (0, 0).
Vec2 Window::TouchToScreen(float x, float y) const {
    int w = 0;
    int h = 0;
    if (SDL_Window* window = renderer_.sdlWindow()) {
        SDL_GetWindowSize(window, &w, &h);
    }
    return renderer_.WindowToScreen(static_cast<int>(std::lround(x * static_cast<float>(w))),
                                    static_cast<int>(std::lround(y * static_cast<float>(h))));
}

void Window::PollEvents(const Handlers& handlers) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (!renderer_.HandleEvent(e)) {
            Handle(e, handlers);
        }
    }
}

void Window::Handle(const SDL_Event& e, const Handlers& h) {
    // Pointer events carry `Key::A` only as a filler, and key events an empty position.
    auto send = [&](InputEvent::Kind kind, Vec2 at, Key key = Key::A) {
        if (h.input) {
            h.input(InputEvent{kind, at, key});
        }
    };
    switch (e.type) {
        case SDL_QUIT:
            if (h.quit) {
                h.quit();
            }
            break;
        case SDL_KEYDOWN:
            // A held key counts once; otherwise holding F11 would keep flipping fullscreen.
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
                send(InputEvent::Kind::Down, renderer_.WindowToScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                send(InputEvent::Kind::Up, renderer_.WindowToScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are sent whether or not a button is held.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                send(InputEvent::Kind::Move, renderer_.WindowToScreen(e.motion.x, e.motion.y));
            }
            break;
        // Finger positions are 0..1 across the window, top-left origin.
        case SDL_FINGERDOWN:
            // A negative `finger_` means no finger is the pointer. While one is, a second finger's
            // touch is ignored, so Down and Up stay paired.
            if (finger_ < 0) {
                finger_ = e.tfinger.fingerId;
                send(InputEvent::Kind::Down, TouchToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) {
                send(InputEvent::Kind::Move, TouchToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == finger_) {
                // Frees the pointer for the next touch. A second finger still resting on the
                // screen does not take over; it has to go down again.
                finger_ = -1;
                send(InputEvent::Kind::Up, TouchToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        default:
            break;
    }
}

void Window::Present() {
    renderer_.Present();
}

}  // namespace engine
