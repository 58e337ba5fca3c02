/*
 * Runs the toothpaste step as a chain: announcement, closed tube, opening lid, squeezing. Update
 * waits for the shared StepDiagram flag, the two figures pass control on through their completion
 * listeners, and `_whetherbool` then lets the pointer handlers act. While the tube is held, the
 * marker's local x becomes `percentage`, which drives the tube's pose, the paste blobs and the OK
 * button. A single listener slot serves both figures in turn, so it has to be dropped before it is
 * filled again.
 */
#include "game/levels/dental/BrushTeethToothPaste.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/hints/StepDiagram.h"

namespace {

constexpr float kPartFadeSeconds = 3.0f;
constexpr float kBeanAt[3] = {0.25f, 0.55f, 0.85f};
// From this share of the whole marker run on, the amount counts as all of it.
constexpr float kFullAt = 0.95f;

void Announce(const char* step) {
    const MessageEntity msg(std::nullopt, {std::string(step)});
    MessageCenter::DispatchMessage(MsgKeys::OnPlayDBStepDiagram, msg);
}

}  // namespace

void BrushTeethToothPaste::Start() {
    // The shared flag outlives scenes: one left set by a level that was left or replayed mid-announcement
    // must not pass for the end of this announcement.
    StepDiagram::stepdiagrambool = false;
    Announce("Step1");
}

void BrushTeethToothPaste::Update() {
    if (!StepDiagram::stepdiagrambool) {
        return;
    }
    // Taking the flag down makes the sequence below run once per announcement instead of on each
    // frame.
    StepDiagram::stepdiagrambool = false;
    engine::Log::Info("播放挤牙膏语音");
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices({std::string("挤出来的牙膏大概像花生米一样大就可以了")});
    }
    engine::SkeletonFigure* closed = _toothpasteDb.Get();
    // With no closed tube there is no animation whose end could move the step on, so the next
    // stage is started directly.
    if (closed == nullptr) {
        ClosedTubeDone();
        return;
    }
    closed->Play("Idle", 1);
    // The parts are picked by child index, so reordering the figure's children changes which ones
    // fade in.
    for (int part : {0, 8}) {
        engine::GameObject* obj = closed->gameObject().child(static_cast<std::size_t>(part));
        if (auto* sr = obj != nullptr ? obj->GetComponent<engine::SpriteRenderer>() : nullptr) {
            engine::Tweens::Fade(*sr, 1.0f, kPartFadeSeconds);
        }
    }
    // `listener_` holds a single id; overwriting it while a listener is still registered would
    // leave no way to remove the old one.
    DropListener(listened_.Get());
    listened_ = closed;
    listener_ = closed->AddCompleteListener(
        [this](engine::SkeletonFigure&, const std::string&) { ClosedTubeDone(); });
}

// Reached from the closed tube's listener, or directly when that tube is absent. The listener is
// removed before the tube is destroyed, and a missing second tube unlocks squeezing at once so
// that the step cannot stall.
void BrushTeethToothPaste::ClosedTubeDone() {
    if (engine::SkeletonFigure* closed = _toothpasteDb.Get()) {
        DropListener(closed);
        engine().Destroy(closed->gameObject());
    }
    engine::SkeletonFigure* tube = _toothpasteDB.Get();
    if (tube == nullptr) {
        _whetherbool = true;
        return;
    }
    tube->Play("OpenLid", 1);
    listened_ = tube;
    listener_ = tube->AddCompleteListener([this](engine::SkeletonFigure& figure, const std::string&) {
        DropListener(&figure);
        _whetherbool = true;
    });
}

// The figure passed in must be the one that issued `listener_`; an id of 0 means none is
// registered. Both fields are cleared even when the figure is already gone.
void BrushTeethToothPaste::DropListener(engine::SkeletonFigure* figure) {
    if (figure != nullptr && listener_ != 0) {
        figure->RemoveCompleteListener(listener_);
    }
    listener_ = 0;
    listened_.Reset();
}

void BrushTeethToothPaste::OnMouseDown() {
    if (!_whetherbool) {
        return;
    }
    _bool = true;
    engine::Log::Info("开始挤牙膏");
    // A loop that is still running is kept, so repeated presses do not stack a second one on top.
    if (!SqueezeSoundPlaying()) {
        squeezeSound_ = AudioManager::Instance().PlayEffect(kSqueezeSound, true);
    }
}

void BrushTeethToothPaste::OnMouseDrag() {
    // `_bool` shuts out a drag whose press came before the lid was open, since OnMouseDown ignored
    // that press.
    if (!_bool || !_whetherbool) {
        return;
    }
    engine::GameObject* mask = _mask.Get();
    if (mask == nullptr) {
        return;
    }
    engine::Vec3 at = mask->transform().position();
    // The amount grows with the time held, not with how far the finger travels.
    at.x += engine().time().deltaTime;
    mask->transform().SetPosition(at);

    // A local x of 2.25 gives 0.5. At 4.3 the share is about 0.956, which counts as 1, and further
    // squeezing leaves it there.
    const float a = mask->transform().localPosition().x / kFullMaskX;
    percentage = a >= kFullAt ? 1.0f : a;
    if (engine::SkeletonFigure* tube = _toothpasteDB.Get()) {
        tube->ShowFrozen("SueezeToothpaste", percentage);
    }
    for (std::size_t i = 0; i < _beans.size(); ++i) {
        engine::GameObject* bean = _beans[i].Get();
        // Blobs are only ever switched on here. At 0.6 the first two are visible and the third
        // still waits for more than 0.85.
        if (bean != nullptr && percentage > kBeanAt[i] && !bean->activeSelf()) {
            bean->SetActive(true);
        }
    }
    if (percentage < kEnough) {
        engine::Log::Info("挤牙膏过少");
    } else if (percentage > 0.65f) {
        engine::Log::Info("挤牙膏过多");
    }
    // The comparison is strict: with 4.5 as the full run, the button is sent in once local x
    // passes 1.575.
    if (percentage > kEnough) {
        if (engine::GameObject* ok = _OKbtn.Get()) {
            engine::Tweens::MoveX(ok->transform(), kOkX, kOkSeconds);
        }
    }
}

void BrushTeethToothPaste::OnMouseUp() {
    // Squeezing stops with the finger, wherever it is lifted.
    StopSqueezeSound();
}

void BrushTeethToothPaste::OnMouseUpAsButton() {
    StopSqueezeSound();
    // A release with too little paste leaves `_whetherbool` set, so the next press carries on from
    // where the marker stopped.
    if (percentage > kEnough) {
        _whetherbool = false;
        engine::Log::Info("挤牙膏完成");
    }
}

void BrushTeethToothPaste::OnDisable() {
    StopSqueezeSound();
}

bool BrushTeethToothPaste::SqueezeSoundPlaying() const {
    // A pooled source is busy while its object is active; once freed it may play something else.
    const engine::AudioSource* source = squeezeSound_.Get();
    return source != nullptr && source->gameObject().activeSelf() &&
           source->gameObject().name() == kSqueezeSound;
}

// The check comes first because the pooled source may already belong to another sound, which must
// not be cut off. The handle is dropped either way.
void BrushTeethToothPaste::StopSqueezeSound() {
    if (SqueezeSoundPlaying()) {
        engine::AudioSource* source = squeezeSound_.Get();
        source->Stop();
        source->gameObject().SetActive(false);
    }
    squeezeSound_.Reset();
}
