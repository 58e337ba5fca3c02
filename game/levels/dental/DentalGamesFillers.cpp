/*
 * Lets a dragged tool fade the layers of a cavity until the cavity disappears. A press starts
 * sound and animation only while IsCanMove holds, and a release ends them under the same test;
 * smoothing_ records that the loop is running, for the case where the tool is hidden instead. The
 * contact handler works apart from these: at each step it collects the layers anew, lowers their
 * alpha, reports those that reached 0 and then removes the cavity as a whole.
 */
#include "game/levels/dental/DentalGamesFillers.h"

#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/DentalGamesLeftHand.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {

/// The fading layers of a cavity: its untagged children's own sprite renderers. A click hint draws nothing
/// itself; a tagged child is another tool's spot.
std::vector<engine::SpriteRenderer*> Layers(const engine::GameObject& cavity) {
    // Filled in child order, and empty when no child qualifies. The pointers are borrowed from the
    // children, so the caller uses them within one contact step and does not keep them.
    std::vector<engine::SpriteRenderer*> layers;
    for (size_t i = 0; i < cavity.childCount(); ++i) {
        engine::GameObject* child = cavity.child(i);
        if (child == nullptr || !child->CompareTag("Untagged")) {
            continue;
        }
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) {
            layers.push_back(sprite);
        }
    }
    return layers;
}

}  // namespace

void DentalGamesFillers::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
}

void DentalGamesFillers::OnDisable() {
    // Hidden while held, it hears no release: its sound must not go on without it.
    if (smoothing_) {
        smoothing_ = false;
        dentaltools::StopLoop("抹平");
    }
}

void DentalGamesFillers::Start() {
    MoveItemBase::Start();
    if (engine::GameObject* figure = gameObject().FindChild("补牙器")) {
        _fillersDB = figure->GetComponent<engine::SkeletonFigure>();
    }
}

void DentalGamesFillers::Play(const char* animation) {
    if (engine::SkeletonFigure* figure = _fillersDB.Get()) {
        figure->Play(animation, 0);
    }
}

void DentalGamesFillers::OnMouseDown() {
    if (_parentbool) {
        _parentbool = false;
        DentalGamesLeftHand::TakeTool(gameObject(), StartPos);
    }
    dentaltools::DestroyClickHint(gameObject());
    if (IsCanMove) {
        engine::Log::Info("拿起补牙器");
        dentaltools::PlayLoop("抹平");
        smoothing_ = true;
        dentaltools::SwitchHeldColliders(gameObject(), true);
        Play("Fill");
    }
}

void DentalGamesFillers::OnMouseUp() {
    MoveItemBase::OnMouseUp();
    if (IsCanMove) {
        engine::Log::Info("放开补牙器");
        dentaltools::StopLoop("抹平");
        smoothing_ = false;
        dentaltools::SwitchHeldColliders(gameObject(), false);
        Play("Static");
    }
}

void DentalGamesFillers::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_FILLTOOTH)) {
        engine::Log::Info("开始补牙");
    }
}

void DentalGamesFillers::OnTriggerExit2D(engine::Collider2D&) {
    engine::Log::Info("停止补牙");
}

void DentalGamesFillers::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& cavity = other.gameObject();
    // A filled cavity is done, even for the rest of a frame that runs several physics steps.
    if (!cavity.CompareTag(TagsManager::TAG_FILLTOOTH) || !other.enabled()) {
        return;
    }
    const float dt = engine().time().deltaTime;
    bool filled = false;
    for (engine::SpriteRenderer* layer : Layers(cavity)) {
        // A frame of 0.02 s takes off 0.01: from 0.004 the raw value is -0.006, which counts as
        // faded, while the stored alpha stops at 0. The mask gets the share already filled, 0.3
        // for an alpha of 0.7.
        const float alpha = layer->tint.a - kFillSpeed * dt;
        dentaltools::MaskMove(1 - alpha);
        layer->tint.a = std::max(alpha, 0.0f);
        // Layers that start at the same alpha reach 0 in the same step, so each sends its message
        // before the cavity goes.
        if (alpha <= 0) {
            filled = true;
            IsCanMove = true;
            dentaltools::SendToothFill();
        }
    }
    if (filled) {
        // Done only after the loop, since the layers being visited belong to children of this
        // cavity.
        other.SetEnabled(false);
        engine().Destroy(cavity);
    }
}
