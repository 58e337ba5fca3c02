#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/levels/dental/MoveItemBase.h"

namespace engine {
class SkeletonFigure;
}

/// The clip that pulls the bad teeth. Taken from the hand at the first press; dragged onto a bad tooth (a
/// collider tagged "Badteeth") with the finger down it grabs it: the tooth rides in the clip's jaw and the
/// clip stays put. The child then loosens it: a press with any move to the left, release; a press with any
/// move to the right, release; then a press and a pull upwards, which raises the clip until it is above
/// y 2, when the tooth comes out, drops into the trash can and "OnAddToothFill" is sent. 1.5 s later the
/// clip is free again at the world origin, for the next tooth. One tooth is held at a time.
class DentalGamesClip : public MoveItemBase {
public:
    /// World y the clip must rise above to pull the tooth out.
    static constexpr float kPullOutY = 2.0f;
    /// Where the pulled tooth falls to (world y) and the trash can stands (world y of its rim).
    static constexpr float kFallY = -3.1f;
    static constexpr float kTrashY = -0.5f;

    /// Editor-set: the jaw of the clip; a grabbed tooth becomes its child.
    engine::Weak<engine::GameObject> _toothclipDB;
    /// The figure of the child "夹子" ("Clamp", "Clamp2", "Static"), taken at set-up.
    engine::Weak<engine::SkeletonFigure> _fillersDB;
    /// Wiggles done on the grabbed tooth, 0 to 2.
    int _clampcount = 0;
    /// The grabbed bad tooth.
    engine::Weak<engine::GameObject> _badteeth;
    /// The last tween of the bad tooth.
    engine::TweenHandle tweener;
    /// The pointer's world position in the last frame of a wiggle or pull.
    engine::Vec2 _startmyselfX{0, 0};
    /// +1 while a wiggle to the left is expected, -1 afterwards.
    int _direction = 1;
    /// A wiggle the right way happened during the current press.
    bool _toothclipDBbool = false;
    /// Still in the hand.
    bool _parentbool = true;
    /// Editor-set: the trash can, shown while a pulled tooth falls.
    engine::Weak<engine::GameObject> _trash;
    /// A wiggle or pull is under way: a press on the grabbed clip starts one, a wiggle the right way ends
    /// it at the release. Kept apart from the pointer's position, which may well be x 0.
    bool _wiggling = false;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void PullOut();
    void FreeAgain();
    void SetFigureOrder(int order);
    void Play(const char* animation, int times);
    engine::Vec2 Pointer();
};
