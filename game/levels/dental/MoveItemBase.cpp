#include "game/levels/dental/MoveItemBase.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/core/MessageCenter.h"

namespace {

// The character of a tool's name that its slot points share (the seventh).
constexpr std::size_t kSlotCharacter = 6;
// Slot points overlapped at once that pick the slot.
constexpr int kPointsToInstall = 4;
constexpr int kHeldSortingOrder = 10;
constexpr float kHeldGrowth = 0.2f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kShrinkBackSeconds = 0.3f;
constexpr float kReturnSeconds = 0.5f;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes in the character that starts at `at`: its sequence length when well formed, else 1.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return length;
}

}  // namespace

std::optional<std::string_view> Utf8CharacterAt(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size(); ++n) {
        const std::size_t length = CharacterLength(text, at);
        if (n == index) {
            return text.substr(at, length);
        }
        at += length;
    }
    return std::nullopt;
}

bool SameCharacterAt(std::string_view a, std::string_view b, std::size_t index) {
    const auto ca = Utf8CharacterAt(a, index);
    return ca && ca == Utf8CharacterAt(b, index);
}

void MoveItemBase::Start() {
    if (const auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        OriginSortingOrder = sprite->sortingOrder;
    }
    IsCanMove = true;
    StartPos = transform().position();
    OriginScale = transform().localScale();
}

void MoveItemBase::OnMouseDrag() {
    if (!IsCanMove) {
        return;
    }
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = kHeldSortingOrder;
    }
    // Grabbed again while it springs home: the way home must not pull it out of the hand.
    springScale_.Kill();
    springMove_.Kill();
    const engine::Vec3 pointer = engine::ScreenToWorld(engine(), engine().input().mousePosition());
    transform().SetPosition({pointer.x + Offest.x, pointer.y + Offest.y, 0});
    // A fresh grow tween every frame: the tool stays enlarged for as long as it is held.
    Tweener = engine::Tweens::Scale(
        transform(), OriginScale + engine::Vec3{kHeldGrowth, kHeldGrowth, kHeldGrowth}, kGrowSeconds);
}

void MoveItemBase::OnMouseUp() {
    if (IsTrue && IsCanMove && PosCount >= kPointsToInstall) {
        IsCanMove = false;
        // Settles once the grow tween of the last drag step has played out. A release without a drag
        // step in this press (a tap) has no such tween left, and settles at once.
        if (Tweener.IsActive()) {
            Tweener.OnComplete([self = engine::Weak<MoveItemBase>(this)] {
                if (self) {
                    self->Recover();
                }
            });
        } else {
            Recover();
        }
        if (engine::GameObject* slot = ItemParent.Get()) {
            gameObject().SetParent(slot);
            transform().SetLocalPosition({0, 0, 0});
        }
    } else if (IsCanMove) {
        engine::Log::Info("安装错误");
        springScale_ = engine::Tweens::Scale(transform(), OriginScale, kShrinkBackSeconds);
        springMove_ = engine::Tweens::Move(transform(), StartPos, kReturnSeconds);
        Tweener = springMove_;
    }
}

bool MoveItemBase::IsMatchingPoint(const engine::Collider2D& other) const {
    return other.gameObject().CompareTag("Point") && SameCharacterAt(other.name(), name(), kSlotCharacter);
}

void MoveItemBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMatchingPoint(other)) {
        return;
    }
    IsTrue = true;
    PosCount += 1;
    if (PosCount >= kPointsToInstall) {
        ItemParent = ItemPos;
    }
}

void MoveItemBase::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsMatchingPoint(other)) {
        return;
    }
    IsTrue = false;
    ItemParent = nullptr;
    PosCount -= 1;
}

void MoveItemBase::Recover() {
    Tweener = engine::Tweens::Scale(transform(), OriginScale, kShrinkBackSeconds);
    Tweener.OnComplete([self = engine::Weak<MoveItemBase>(this)] {
        if (self) {
            self->Complete();
        }
    });
}

void MoveItemBase::Complete() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = OriginSortingOrder;
    }
    MessageCenter::DispatchMessage(MsgKeys::FINISH_ONE_ITEM, nullptr);
    engine::Log::Info("{}", name());
}
