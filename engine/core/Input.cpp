/*
 * Turns queued pointer, finger and key events into the input state that game code reads during one
 * frame. The Queue methods only append; BeginFrame then ages last frame's state and applies the
 * events in the order they came, so nothing queued shows until it runs. The pointer is mirrored as
 * finger 0 at the front of the touch list, which the pointer cases rely on. Modal panels form a
 * list in opening order, and the back key goes to the last live one that takes it, hiding the key
 * from GetKeyDown. Screen keeps its size in step with its orientation.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        return {Touch::kNoFinger, position_, TouchPhase::None};
    }
    return touches_[static_cast<size_t>(index)];
}

// The kNoFinger test keeps the id that GetTouch returns for a missing touch from matching; it
// falls through to true, like any finger not in the list.
bool Input::IsTouchOverUI(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId && fingerId != Touch::kNoFinger) {
            return IsOverUI(t.position);
        }
    }
    return true;
}

// Looks at the front only, so it gives null when the list holds nothing but other fingers.
Touch* Input::PointerTouch() {
    return !touches_.empty() && touches_.front().fingerId == 0 ? &touches_.front() : nullptr;
}

bool Input::GetKeyDown(Key key) const {
    if (key == Key::Back && BackKeyOwner() != nullptr) {
        return false;
    }
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::OpenModal(const Object& panel, bool takesBackKey) {
    for (Modal& m : modals_) {
        if (m.panel.Get() == &panel) {
            m.takesBackKey = takesBackKey;  // open already: keeps its place
            return;
        }
    }
    // Weak handles of a const object: the handle only reads its liveness.
    modals_.push_back({Weak<Object>(const_cast<Object*>(&panel)), takesBackKey});
}

// Also sweeps out entries whose panel was destroyed without being closed; until then the other
// modal methods skip them because their handle reads null.
void Input::CloseModal(const Object& panel) {
    std::erase_if(modals_,
                  [&panel](const Modal& m) { return m.panel.Get() == nullptr || m.panel.Get() == &panel; });
}

bool Input::modalOpen() const {
    return std::any_of(modals_.begin(), modals_.end(),
                       [](const Modal& m) { return m.panel.Get() != nullptr; });
}

const Object* Input::BackKeyOwner() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        if (it->takesBackKey && it->panel.Get() != nullptr) {
            return it->panel.Get();
        }
    }
    return nullptr;
}

bool Input::BackKeyFor(const Object& panel) const {
    return BackKeyOwner() == &panel && std::find(keys_.begin(), keys_.end(), Key::Back) != keys_.end();
}

void Input::QueuePointerDown(Vec2 screen) {
    queue_.push_back({Event::Kind::Down, screen});
}
void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({Event::Kind::Move, screen});
}
void Input::QueuePointerUp(Vec2 screen) {
    queue_.push_back({Event::Kind::Up, screen});
}
void Input::QueueKey(Key key) {
    queue_.push_back({Event::Kind::Key, {}, key});
}

void Input::QueueFingerDown(int fingerId, Vec2 screen) {
    queue_.push_back({Event::Kind::FingerDown, screen, Key::A, fingerId});
}
void Input::QueueFingerUp(int fingerId) {
    queue_.push_back({Event::Kind::FingerUp, {}, Key::A, fingerId});
}

// A press and release queued together both show in the same frame: down_ and up_ are true, held_
// is false, and the touch reads Ended until the next call removes it.
void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keys_.clear();
    // A finger lifted last frame is gone; one that stayed put is stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    // Swapping empties queue_ before the events are applied and lets the two vectors reuse their
    // storage from frame to frame.
    std::swap(queue_, applying_);
    for (const Event& e : applying_) {
        switch (e.kind) {
            case Event::Kind::Down:
                down_ = true;
                held_ = true;
                position_ = e.position;
                // A second Down replaces the pointer's touch, so finger 0 is never listed twice.
                std::erase_if(touches_, [](const Touch& t) { return t.fingerId == 0; });
                touches_.insert(touches_.begin(), {0, e.position, TouchPhase::Began});
                break;
            case Event::Kind::Move:
                if (Touch* t = PointerTouch()) {
                    // A touch that began this frame stays Began even if it moves, so readers don't
                    // miss its start; only its position is updated.
                    if (t->phase != TouchPhase::Began && t->position != e.position) {
                        t->phase = TouchPhase::Moved;
                    }
                    t->position = e.position;
                }
                position_ = e.position;
                break;
            case Event::Kind::Up:
                // A release counts only if the button was held, and a second Up in the same frame
                // does not erase the first one's result.
                up_ = held_ || up_;
                held_ = false;
                position_ = e.position;
                if (Touch* t = PointerTouch()) {
                    t->position = e.position;
                    t->phase = TouchPhase::Ended;
                }
                break;
            case Event::Kind::Key:
                keys_.push_back(e.key);
                break;
            case Event::Kind::FingerDown:
                std::erase_if(touches_, [&e](const Touch& t) { return t.fingerId == e.fingerId; });
                touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
                break;
            case Event::Kind::FingerUp:
                for (Touch& t : touches_) {
                    if (t.fingerId == e.fingerId) {
                        t.phase = TouchPhase::Ended;
                    }
                }
                break;
        }
    }
    applying_.clear();
}

// The pointer position, the open modals and the UI hit test are kept.
void Input::Reset() {
    queue_.clear();
    down_ = held_ = up_ = false;
    touches_.clear();
    keys_.clear();
}

void Screen::SetOrientation(ScreenOrientation o) {
    orientation_ = o;
    bool wantPortrait = o == ScreenOrientation::Portrait;
    bool isPortrait = height_ > width_;
    // Going from 1920x1080 to Portrait gives 1080x1920; switching between the two landscape values
    // swaps nothing.
    if (wantPortrait != isPortrait) {
        std::swap(width_, height_);
    }
}

}  // namespace engine
