#include "game/levels/dental/DentalBeautyOrthopaedic.h"

#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"
#include "game/core/TagsManager.h"
#include "game/levels/dental/DentalGamesTools.h"

namespace {

constexpr size_t kVariants = 3;

void PlayLook(const engine::Weak<engine::GameObject>& braces, const char* look) {
    engine::GameObject* obj = braces.Get();
    auto* figure = obj != nullptr ? obj->GetComponent<engine::SkeletonFigure>() : nullptr;
    if (figure != nullptr) {
        figure->Play(look, 0);
    }
}

}  // namespace

void DentalBeautyOrthopaedic::OnEnable() {
    // Taken as it first shows, before the tray that brings it has moved at all: the tray starts sliding in
    // the very frame the set is shown, a frame before the set's first frame.
    if (!placed_) {
        placed_ = true;
        _selfpoint = transform().position();
    }
    dentaltools::ShowClickHint(gameObject());
}

void DentalBeautyOrthopaedic::OnMouseDown() {
    if (!_brokenwhether) {
        return;
    }
    engine::Log::Info("拿起矫正器");
    _tween.Kill();
    dentaltools::DestroyClickHint(gameObject());
}

void DentalBeautyOrthopaedic::OnMouseDrag() {
    if (!_brokenwhether) {
        return;
    }
    const engine::Vec3 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition());
    transform().SetPosition({pointer.x, pointer.y, 0});
}

void DentalBeautyOrthopaedic::OnMouseUp() {
    if (!_brokenwhether) {
        return;
    }
    engine::Log::Info("放开矫正器");
    _tween = engine::Tweens::Move(transform(), _selfpoint + kTrayShift, kBackSeconds);
}

void DentalBeautyOrthopaedic::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(TagsManager::TAG_MOUSE)) {
        PutOn();
    }
}

void DentalBeautyOrthopaedic::PutOn() {
    // Only this set's pair of the variants shows.
    for (const auto& braces : _orthopaedic) {
        engine::GameObject* obj = braces.Get();
        engine::GameObject* variants = obj != nullptr ? obj->parent() : nullptr;
        for (size_t i = 0; variants != nullptr && i < kVariants && i < variants->childCount(); ++i) {
            variants->child(i)->SetActive(false);
        }
    }
    for (const auto& braces : _orthopaedic) {
        if (engine::GameObject* obj = braces.Get()) {
            obj->SetActive(true);
        }
    }
    const std::string& name = gameObject().name();
    PlayLook(_orthopaedic[0], name == "矫正器2" ? kSunLook : kLook);
    PlayLook(_orthopaedic[1], name == "矫正器3" ? kStarLook : kLook);

    engine::Log::Info("带上牙套");
    MessageCenter::DispatchMessage(MsgKeys::OnGearManager, nullptr);
    const MessageEntity msg(std::nullopt, {name});
    MessageCenter::DispatchMessage(MsgKeys::OnOrthopaedic, msg);
    // Each set has a holder of its own on the tray: the other two stay on the tray as it leaves.
    if (engine::GameObject* holder = gameObject().parent()) {
        engine().Destroy(*holder);
    }
}
