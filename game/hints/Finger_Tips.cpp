#include "game/hints/Finger_Tips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void Finger_Tips::Awake() {
    // The scene's copy serves even once hidden, when the engine's search no longer sees it.
    instance = this;
    if (!shown_) {
        gameObject().SetActive(false);
    }
}

void Finger_Tips::Start() {
    TakeChild();
}

void Finger_Tips::TakeChild() {
    if (!_childTrans) {
        _childTrans = gameObject().FindChild("Finger");
    }
}

void Finger_Tips::Update() {
    if (!_isRotate) {
        return;
    }
    // Circle the root about the centre and turn the picture back by as much, so the finger stays upright.
    const Quat step = Quat::Euler(0, 0, -kRotateStep);
    engine::Transform& t = transform();
    const Vec3 centre{_tempPos.x, _tempPos.y, t.position().z};
    t.SetPosition(centre + step.Rotate(t.position() - centre));
    t.SetRotation(step * t.rotation());
    TakeChild();
    if (engine::GameObject* child = _childTrans.Get()) {
        child->transform().SetLocalRotation(child->transform().localRotation() *
                                            Quat::Euler(0, 0, kRotateStep));
    }
}

void Finger_Tips::ShowFinger(Vec2 endPos, float time, bool loop) {
    shown_ = true;
    gameObject().SetActive(true);
    // One slide at a time: an earlier loop would otherwise keep pulling the finger back to its path.
    _tweener.Kill();
    _tweener = engine::Tweens::Move(transform(), {endPos.x, endPos.y, 0}, time);
    if (loop) {
        _tweener.SetLoops(-1, engine::LoopType::Restart);
    }
}

void Finger_Tips::ShowFinger(Vec2 startPos, Vec2 endPos, float time, bool loop) {
    transform().SetPosition({startPos.x, startPos.y, 0});
    ShowFinger(endPos, time, loop);
}

void Finger_Tips::ShowRotateFinger(Vec2 pos) {
    shown_ = true;
    gameObject().SetActive(true);
    _tempPos = pos;
    transform().SetPosition({pos.x + 1, pos.y + 1, 0});
    _isRotate = true;
}

void Finger_Tips::CloseFinger() {
    _tweener.Kill(false);
    gameObject().SetActive(false);
    _isRotate = false;
}
