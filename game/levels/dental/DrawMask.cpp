/*
 * Each frame the pointer is read and a stroke goes through press, hold and release. A drawn piece
 * passes from Beizier through World to PlaceStamp: smoothing and spacing are worked out in screen
 * pixels, and the finished points are then turned into world positions. lastPos and penultPos
 * carry the end of one piece into the next, and twoPoints tells whether lastPos belongs to the
 * current stroke. Stamps circulate between two lists: TakeStamp reuses or copies one, PlaceStamp
 * shows it, and OnPostRender hides it and returns it to the pool.
 */
#include "game/levels/dental/DrawMask.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"

using engine::Vec2;
using engine::Vec3;

std::vector<Vec2> DrawMask::Beizier(Vec2 start, Vec2 mid, Vec2 end, int segments) {
    const int n = std::max(1, segments);
    std::vector<Vec2> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(mid);
    for (int k = 1; k < n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        const float u = 1 - t;
        // With n = 4 and k = 1, t is 0.25 and the weights are 0.5625 for mid, 0.375 for start and
        // 0.0625 for end, which sum to 1.
        points.push_back(mid * (u * u) + start * (2 * t * u) + end * (t * t));
    }
    points.push_back(end);
    return points;
}

void DrawMask::Awake() {
    MessageCenter::AddMsgListener(kMessage, DelMessageDelivery::Bind<&DrawMask::OnToothBrushDrawMask>(this));
}

void DrawMask::OnDestroy() {
    // The level empties the whole bus when it ends; a drawer that goes first takes its handler with it.
    MessageCenter::RemoveMsgListener(kMessage,
                                     DelMessageDelivery::Bind<&DrawMask::OnToothBrushDrawMask>(this));
    _tweener.Kill();
}

void DrawMask::Start() {
    // Remembered once, so that a handler destroyed later stops the drawing in MayDraw instead of
    // counting as one that was never set.
    hasHandler_ = static_cast<bool>(objHandler);
}

void DrawMask::OnToothBrushDrawMask(const MessageEntity* msg) {
    // A message without a float leaves the last column in force.
    if (const float* x = msg != nullptr ? msg->Get<float>(0) : nullptr) {
        _toothbrush = *x;
        hasColumn_ = true;
    }
}

bool DrawMask::MayDraw() const {
    if (!hasColumn_ || engine().input().modalOpen()) {
        return false;
    }
    if (!hasHandler_) {
        return true;
    }
    const engine::GameObject* handler = objHandler.Get();
    return handler != nullptr && handler->activeInHierarchy();
}

Vec2 DrawMask::World(Vec2 screen) const {
    return engine::ScreenToWorld(engine(), screen, 0).xy();
}

void DrawMask::Update() {
    const engine::Input& input = engine().input();
    const Vec2 pointer = input.mousePosition();
    if (input.GetMouseButtonDown()) {
        onStartDraw.Notify(World(pointer));
        penultPos = pointer;
        held_ = false;
    } else if (input.GetMouseButton()) {
        if (!MayDraw()) {
            // Forgetting lastPos keeps the next drawn piece from bridging the gap made while
            // drawing was blocked.
            twoPoints = false;
            held_ = true;
            return;
        }
        if (held_) {
            // A stroke begun while drawing was not allowed starts here, as if the finger went down now.
            held_ = false;
            penultPos = pointer;
            return;
        }
        // The first held frame has no earlier point to draw from, so it just records one.
        if (!twoPoints || Vec2::Distance(pointer, lastPos) <= kMinMovePixels) {
            twoPoints = true;
            lastPos = pointer;
            return;
        }
        const float distance = Vec2::Distance(lastPos, pointer);
        // A 10 pixel move at radius 0.5 gives 20 segments and so 21 stamps. A radius of 0 or less
        // would break the division and falls back to one segment, a stamp at either end.
        const int n = radius > 0 ? std::max(1, static_cast<int>(distance / radius)) : 1;
        const std::vector<Vec2> points = Beizier(penultPos, lastPos, pointer, n);
        Vec3 handlerTarget;
        for (const Vec2 p : points) {
            handlerTarget = PlaceStamp(World(p));
        }
        // One move a frame, to the newest stamp: the moves the other stamps would start are overtaken by
        // it within the frame, so the brush looks the same.
        if (engine::GameObject* handler = objHandler.Get()) {
            _tweener.Kill();
            _tweener = engine::Tweens::Move(handler->transform(), handlerTarget, kHandlerSeconds);
        }
        drawing.Notify(World(pointer));
        lastPos = pointer;
        // The point just before the end becomes the next curve's control point, which bends the
        // next piece along this one's direction. Beizier returns at least two points, so the index
        // is valid.
        penultPos = points[points.size() - 2];
    } else if (input.GetMouseButtonUp()) {
        onEndDraw.Notify(World(pointer));
        twoPoints = false;
    }
}

engine::GameObject* DrawMask::TakeStamp(Vec3 at) {
    // Pooled handles can outlive their objects; dead ones are dropped here until a usable stamp
    // turns up.
    while (!brushesPool.empty()) {
        engine::GameObject* stamp = brushesPool.back().Get();
        brushesPool.pop_back();
        if (stamp != nullptr && !stamp->IsDestroying()) {
            return stamp;
        }
    }
    const engine::GameObject* model = brush.Get();
    if (model == nullptr) {
        return nullptr;
    }
    engine::GameObject* stamp = engine().InstantiateCopy(*model);
    if (stamp == nullptr) {
        return nullptr;
    }
    stamp->transform().SetPosition(at);
    stamp->transform().SetRotation(engine::Quat::Identity());
    stamp->SetParent(&gameObject(), false);
    return stamp;
}

Vec3 DrawMask::PlaceStamp(Vec2 p) {
    float x = _toothbrush + kColumnOffset;
    float y = p.y;
    engine::GameObject* stamp = TakeStamp({x, y, 0});
    if (const engine::GameObject* mat = objMat.Get()) {
        const Vec3 origin = mat->transform().position();
        x -= origin.x;
        y -= origin.y;
    }
    if (stamp != nullptr) {
        stamp->transform().SetPosition({x + Offset.x, y + Offset.y, 0});
        stamp->transform().SetLocalScale({radius, radius, radius});
        stamp->SetActive(true);
        activeBrushes.emplace_back(stamp);
    }
    // Offset is left out of the result: with column 2, objMat at x 1 and Offset.x 3, the stamp
    // goes to x 8 and the handler to 5.
    return {x, y, 0};
}

void DrawMask::OnPostRender() {
    for (const engine::Weak<engine::GameObject>& shown : activeBrushes) {
        if (engine::GameObject* stamp = shown.Get()) {
            stamp->SetActive(false);
            brushesPool.push_back(shown);
        }
    }
    activeBrushes.clear();
}
