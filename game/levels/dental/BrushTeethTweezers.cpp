/*
 * Takes the tweezers from their resting place to the food remains and on to the trash can, then
 * passes control to the mouth. While `_whether` is set the pointer handlers drag them or send them
 * home; the first contact with the remains clears it, and a tween and two timers take over. The
 * later timer announces "Step3" and sets `_stepdiagram`, and Update then waits for the shared
 * StepDiagram flag before calling Onbrushteeth.
 */
#include "game/levels/dental/BrushTeethTweezers.h"

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/hints/StepDiagram.h"
#include "game/hints/ToolClickHint.h"
#include "game/levels/dental/BrushTeethOralCavity.h"

void BrushTeethTweezers::Start() {
    // Read before any drag can move the tweezers, because a release glides back to this point.
    _selfpoint = transform().position();
    if (engine::GameObject* figure = gameObject().FindChild("镊子菜渣")) {
        _tweezersDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void BrushTeethTweezers::OnEnable() {
    ToolClickHint::Show(gameObject(), kHintHeight);
}

void BrushTeethTweezers::Hold(bool held) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->SetEnabled(!held);
    }
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(held);
    }
}

void BrushTeethTweezers::OnMouseDown() {
    ToolClickHint::Remove(gameObject());
    if (_whether) {
        engine::Log::Info("拿起镊子");
    }
}

void BrushTeethTweezers::OnMouseDrag() {
    if (!_whether) {
        return;
    }
    // Switched on the drag rather than on the press, so a plain click leaves the box collider in
    // place.
    Hold(true);
    _tween.Kill();  // grabbed on the way home: the hand wins
    const engine::Vec3 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition());
    // With the pointer at x 4 the tweezers go to x 2.5; z is forced to 0.
    transform().SetPosition({pointer.x - kHoldOffsetX, pointer.y, 0});
}

void BrushTeethTweezers::OnMouseUp() {
    if (!_whether) {
        return;
    }
    engine::Log::Info("放开镊子");
    Hold(false);
    // `_whether` stays set during the glide, so a contact on the way home still counts as a pick.
    _tween = engine::Tweens::Move(transform(), _selfpoint, kMoveSeconds);
}

void BrushTeethTweezers::OnTriggerEnter2D(engine::Collider2D& other) {
    // Once picked, a second touch (another piece, the other collider) must not pick again.
    if (!_whether || !other.gameObject().CompareTag(TagsManager::TAG_DREGS)) {
        return;
    }
    // From here on OnMouseDrag and OnMouseUp return early, so a finger that is still down cannot
    // pull the tweezers off the tween started below.
    _whether = false;
    AudioManager::Instance().PlayEffect("点击音效1");
    engine::Log::Info("夹起菜渣");
    if (engine::GameObject* trash = _Trash.Get()) {
        trash->SetActive(true);
        ToolClickHint::Show(*trash, kHintHeight);
    }
    // The parent is hidden, not just the touched piece, so everything under that holder disappears
    // together.
    if (engine::GameObject* holder = other.gameObject().parent()) {
        holder->SetActive(false);
    }
    if (engine::SkeletonFigure* figure = _tweezersDB.Get()) {
        figure->Play("Close", 1);
        figure->Play("Open", 1);
    }
    // A glide home may still be running; left alive, it would compete with the new tween for the
    // same transform.
    _tween.Kill();
    // The target is measured from the touched remains, not from the tweezers: remains at (1, 2)
    // with an offset of (3, -1) give (4, 1). The tweezers arrive after 0.5 s, the trash sound
    // follows at 1.5 s and the announcement at 2 s.
    _tween = engine::Tweens::Move(transform(), other.transform().position() + x, kMoveSeconds);
    WaitToDoSomething::Instance().WaitForTimeToDo(kTrashSoundDelay, *this,
                                                  [] { AudioManager::Instance().PlayEffect("垃圾瓶子"); });
    WaitToDoSomething::Instance().WaitForTimeToDo(kStepDelay, *this, [this] {
        const MessageEntity step(std::nullopt, {std::string("Step3")});
        MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, step);
        _stepdiagram = true;
    });
}

void BrushTeethTweezers::Update() {
    // `_stepdiagram` keeps this from consuming a flag raised by another step's announcement.
    if (!_stepdiagram || !StepDiagram::stepdiagrambool) {
        return;
    }
    StepDiagram::stepdiagrambool = false;
    _stepdiagram = false;
    // The mouth is looked up exactly two levels above, so moving the tweezers within the hierarchy
    // breaks the hand-over.
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (auto* mouth = grandparent != nullptr ? grandparent->GetComponent<BrushTeethOralCavity>() : nullptr) {
        mouth->Onbrushteeth();
    }
}
