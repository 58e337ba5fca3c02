#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {

enum class Key { A, Back, Fullscreen };

/// `None`: no finger at that index (see Input::GetTouch).
enum class TouchPhase { Began, Moved, Stationary, Ended, None };

struct Touch {
    /// The finger a touch with no finger reads as.
    static constexpr int kNoFinger = -1;

    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;

    /// A finger is there (down, moving, or lifted this frame).
    bool down() const { return fingerId != kNoFinger; }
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
    /// The touch at `index`; an index with no finger down reads as "no touch" (finger Touch::kNoFinger,
    /// phase None, at the pointer's position), never as an error, so code that asks for a second finger
    /// while one is down goes on.
    Touch GetTouch(int index) const;
    /// Whether `key` went down this frame. While a modal panel that takes the back key is open, the back
    /// key reads as not pressed: it belongs to that panel (see BackKeyFor).
    bool GetKeyDown(Key key) const;
    /// Whether a screen point (the pointer by default) is over a raycast target of a UI canvas.
    bool IsPointerOverUI() const { return IsOverUI(position_); }
    bool IsOverUI(Vec2 screen) const { return uiHitTest_ ? uiHitTest_(screen) : false; }
    /// Whether finger `fingerId` is over a UI control. A finger that is not down counts as over UI: code
    /// that acts on the scene only while no finger is on UI (one finger on a button, a second asked for)
    /// then leaves the scene alone, so a tap on a button never also acts on the scene.
    bool IsTouchOverUI(int fingerId) const;
    void SetUIHitTest(std::function<bool(Vec2)> test) { uiHitTest_ = std::move(test); }

    // Modal panels (engine/ui/ModalPanel keeps these up to date). While one is open the game beneath it
    // gets no pointer events on colliders and no world drags.
    /// Opens `panel` (the last opened so far), or changes whether an open one takes the back key.
    void OpenModal(const Object& panel, bool takesBackKey);
    void CloseModal(const Object& panel);
    bool modalOpen() const;
    /// The back key went down this frame and `panel` is the open modal it goes to: the last opened of
    /// those that take it.
    bool BackKeyFor(const Object& panel) const;

    // Feeding.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueKey(Key key);
    /// A finger besides the pointer's (fingerId 1 and up) going down at `screen`, or lifting: touches for
    /// code that reads more than one finger. It follows the touches of the pointer in the list.
    void QueueFingerDown(int fingerId, Vec2 screen);
    void QueueFingerUp(int fingerId);
    /// Applies the queued events; called by the engine at the start of a frame.
    void BeginFrame();
    /// Clears everything, held buttons included (a scene change does not do this).
    void Reset();

private:
    struct Event {
        enum class Kind { Down, Move, Up, Key, FingerDown, FingerUp } kind;
        Vec2 position;
        Key key = Key::A;
        int fingerId = 0;
    };
    /// The pointer's own touch (finger 0, always first), or null while the pointer is up.
    Touch* PointerTouch();

    std::vector<Event> queue_;
    std::vector<Event> applying_;
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vec2 position_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::function<bool(Vec2)> uiHitTest_;
    struct Modal {
        Weak<Object> panel;
        bool takesBackKey;
    };
    std::vector<Modal> modals_;  // in the order they opened
    const Object* BackKeyOwner() const;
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
