/*
 * Turns contacts between the brush and the stain markers into progress through six columns, then
 * hands the level over to the cup. A press sends the current column's world x through
 * MessageCenter and switches the contact circle on; each counted contact raises `_blotcount`, and
 * the sixth advances `_pointcount` and sends the next column. The last column starts the "Step4"
 * announcement and closes counting, after which Update waits for the shared StepDiagram flag.
 */
#include "game/levels/dental/BrushTeethToothBrush.h"

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/hints/MaskManager.h"
#include "game/hints/StepDiagram.h"
#include "game/hints/ToolClickHint.h"

void BrushTeethToothBrush::Start() {
    if (engine::GameObject* figure = gameObject().FindChild("牙刷")) {
        _toothbrushDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void BrushTeethToothBrush::OnEnable() {
    ToolClickHint::Show(gameObject(), kHintHeight);
}

void BrushTeethToothBrush::OnDestroy() {
    _blotcount = 0;
    _pointcount = 0;
}

// Sends only the world x of the marker at `_pointcount`. That index reaches 6 once the last column
// is done, one past the array, hence the range test; an unset marker sends nothing.
void BrushTeethToothBrush::SendColumn() const {
    const engine::GameObject* marker =
        _pointcount < kColumns ? _points[static_cast<std::size_t>(_pointcount)].Get() : nullptr;
    if (marker == nullptr) {
        return;
    }
    const MessageEntity column(std::nullopt, {marker->transform().position().x});
    MessageCenter::DispatchMessage(MsgKeys::OnToothBrushDrawMask, column);
}

void BrushTeethToothBrush::SetBrushing(bool on) {
    if (engine::SkeletonFigure* figure = _toothbrushDB.Get()) {
        figure->Play(on ? "Brush" : "Static", 0);
    }
    // The circle is enabled only for the length of a stroke, so a brush that merely rests on a
    // marker after the finger lifts adds no contacts.
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(on);
    }
}

void BrushTeethToothBrush::Update() {
    // StepDiagram's flag is shared by all steps, so `_stepdiagram` must confirm that this brush is
    // waiting for it. Clearing both makes the hand-over happen once.
    if (_stepdiagram && StepDiagram::stepdiagrambool) {
        StepDiagram::stepdiagrambool = false;
        _stepdiagram = false;
        if (engine::GameObject* cup = _mouthwash.Get()) {
            cup->SetActive(true);
        }
        gameObject().SetActive(false);
        return;
    }
    const engine::Input& input = engine().input();
    // A press on an open pause panel is the panel's, not a brush stroke.
    if (input.GetMouseButtonDown() && _blotbool && !input.modalOpen()) {
        ToolClickHint::Remove(gameObject());
        engine::Log::Info("开始刷牙");
        SendColumn();
        SetBrushing(true);
    }
    if (input.GetMouseButtonUp()) {
        engine::Log::Info("停止刷牙");
        SetBrushing(false);
    }
}

void BrushTeethToothBrush::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_blotbool || !other.gameObject().CompareTag(TagsManager::TAG_BLOTPOINT)) {
        return;
    }
    AudioManager::Instance().PlayEffect("摩擦1");
    _blotcount += 1;
    // Six columns of six contacts add 36 x 0.027 = 0.972, so the bar ends just short of 1.
    mask += kMaskStep;
    MaskManager::Instance().MaskMove(mask);
    if (_blotcount < kContactsPerColumn) {
        return;
    }
    // On the first column's sixth contact `_blotcount` goes from 6 back to 0 and `_pointcount`
    // becomes 1, so SendColumn picks `_points[1]`.
    _blotcount = 0;
    _pointcount += 1;
    engine::Log::Info("刷完第{}列", _pointcount);
    if (_pointcount < kColumns) {
        SendColumn();
        return;
    }
    const MessageEntity step(std::nullopt, {std::string("Step4")});
    MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, step);
    MaskManager::Instance().Destroy();
    engine::Log::Info("刷牙完成");
    _blotbool = false;
    _stepdiagram = true;
    if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>()) {
        engine().Destroy(*body);
    }
    // A collider without a body still meets the markers here: it goes quiet as well.
    if (auto* circle = gameObject().GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
}
