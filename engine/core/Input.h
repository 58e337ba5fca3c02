#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {

enum class Key { A, Back, Fullscreen };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

/// Pointer, touch and key state for the current frame. Windowed runs feed it from SDL, headless runs
/// from a script; either way events are queued and applied at the start of the next frame. Screen
/// positions are pixels with the origin at the bottom-left corner, y up. The mouse acts as the first touch.
class Input {
public:
    // Per-frame reads.
    bool GetMouseButtonDown() const { return down_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return up_; }
    Vec2 mousePosition() const { return position_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetKeyDown(Key key) const;
    /// Whether a screen point (the pointer by default) is over a raycast target of a UI canvas.
    bool IsPointerOverUI() const { return IsOverUI(position_); }
    bool IsOverUI(Vec2 screen) const { return uiHitTest_ ? uiHitTest_(screen) : false; }
    void SetUIHitTest(std::function<bool(Vec2)> test) { uiHitTest_ = std::move(test); }

    // Feeding.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueKey(Key key);
    /// Applies the queued events; called by the engine at the start of a frame.
    void BeginFrame();
    /// Clears everything, held buttons included (a scene change does not do this).
    void Reset();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Key } kind;
        Vec2 position;
        Key key = Key::A;
    };
    std::vector<Event> queue_;
    std::vector<Event> applying_;
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vec2 position_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::function<bool(Vec2)> uiHitTest_;
};

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

/// The screen (window or headless image) in pixels, and its orientation. A portrait orientation turns
/// the proportions to portrait.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    ScreenOrientation orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation o);

private:
    int width_ = 1920;
    int height_ = 1080;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
