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

bool Input::IsTouchOverUI(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId && fingerId != Touch::kNoFinger) {
            return IsOverUI(t.position);
        }
    }
    return true;
}

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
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

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keys_.clear();
    // A finger lifted last frame is gone; one that stayed put is stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    std::swap(queue_, applying_);
    for (const Event& e : applying_) {
        switch (e.kind) {
            case Event::Kind::Down:
                down_ = true;
                held_ = true;
                position_ = e.position;
                touches_.clear();
                touches_.push_back({0, e.position, TouchPhase::Began});
                break;
            case Event::Kind::Move:
                if (!touches_.empty() && touches_.front().phase != TouchPhase::Began &&
                    touches_.front().position != e.position) {
                    touches_.front().phase = TouchPhase::Moved;
                }
                if (!touches_.empty()) {
                    touches_.front().position = e.position;
                }
                position_ = e.position;
                break;
            case Event::Kind::Up:
                up_ = held_ || up_;
                held_ = false;
                position_ = e.position;
                if (!touches_.empty()) {
                    touches_.front().position = e.position;
                    touches_.front().phase = TouchPhase::Ended;
                }
                break;
            case Event::Kind::Key:
                keys_.push_back(e.key);
                break;
        }
    }
    applying_.clear();
}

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
    if (wantPortrait != isPortrait) {
        std::swap(width_, height_);
    }
}

}  // namespace engine
