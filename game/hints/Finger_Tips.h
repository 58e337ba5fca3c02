#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

/// The pointing finger that slides along a path or circles a point. Lives on the finger root of a level
/// scene (prefab "Finger_Tips"), whose child "Finger" is the picture; reach it through
/// `Finger_Tips::Instance()`. The root is hidden until a hint shows it.
class Finger_Tips : public Singleton<Finger_Tips> {
public:
    static constexpr const char* kName = "Finger_Tips";

    /// Degrees the finger circles per frame (not per second).
    static constexpr float kRotateStep = 3.0f;

    /// Shows the finger and slides it from where it stands to `endPos` over `time` seconds; with `loop` it
    /// starts again from the same start position each time, forever, until `CloseFinger`.
    void ShowFinger(engine::Vec2 endPos, float time, bool loop);
    /// The same, from `startPos`.
    void ShowFinger(engine::Vec2 startPos, engine::Vec2 endPos, float time, bool loop);
    /// Shows the finger circling `pos`, upright, from one unit right of and above it.
    void ShowRotateFinger(engine::Vec2 pos);
    /// Stops the slide and the circling and hides the finger.
    void CloseFinger();

    bool IsRotating() const { return _isRotate; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeChild();

    engine::TweenHandle _tweener;
    bool _isRotate = false;
    engine::Weak<engine::GameObject> _childTrans;
    engine::Vec2 _tempPos;
    bool shown_ = false;  // a hint asked for the finger before it woke
};
