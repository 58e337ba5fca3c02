/*
 * Shows hints in two ways: by moving the root's own arrow, or by spawning separate copies from
 * that arrow's prefab. The own arrow first goes through `PlaceArrow`, which wipes what the last
 * hint left, and then gets a clip, sprite and turn by type. Spawned marks come from
 * `MakeClickMark`; those set at world points are also kept in `_tipList` so that they can be
 * removed together. Arrow, finger and those holders hang under one root, so a hint that moves the
 * root carries them along.
 */
#include "game/hints/Tips_Touch.h"

#include "engine/anim/ClipAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

using engine::ClipAnimator;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Turn of the root about the screen axis for the moving arrow, in degrees; the arrow is drawn pointing
/// down, so `down` needs none.
float MoveAngle(MoveType type) {
    // Positive angles turn counterclockwise: the drawn direction (0, -1) turned by 90 becomes (1,
    // 0), right, and turned by 45 becomes about (0.7, -0.7), right and down.
    switch (type) {
        case MoveType::left:
            return -90;
        case MoveType::right:
            return 90;
        case MoveType::up:
            return 180;
        case MoveType::LeftUpToRightDown:
            return 45;
        case MoveType::RightUpToLeftDown:
            return -45;
        default:
            return 0;
    }
}

// `down` is listed although its angle is 0, because it still needs the moving clip. `leftRight` is
// not, which sends it to the still arrow in `Show`.
bool IsMoving(MoveType type) {
    switch (type) {
        case MoveType::left:
        case MoveType::right:
        case MoveType::up:
        case MoveType::down:
        case MoveType::LeftUpToRightDown:
        case MoveType::RightUpToLeftDown:
            return true;
        default:
            return false;
    }
}

void SetSprite(GameObject& obj, const engine::Sprite& sprite) {
    if (auto* renderer = obj.GetComponent<engine::SpriteRenderer>()) {
        renderer->sprite = sprite;
    }
}

}  // namespace

void Tips_Touch::Awake() {
    // The scene's copy serves even while a level asks before it woke.
    instance = this;
    // Taken as the rest scale that `PlaceArrow` puts back before every hint; with no arrow set it
    // stays (1, 1, 1).
    if (ClipAnimator* arrow = animationTip.Get()) {
        arrowScale_ = arrow->transform().localScale();
    }
}

void Tips_Touch::PlaceArrow(Vec2 pos) {
    ClipAnimator* arrow = animationTip.Get();
    if (arrow == nullptr) {
        return;
    }
    GameObject& obj = arrow->gameObject();
    obj.SetActive(true);
    // The root holds the position and the arrow sits at its local zero, so `Show` can turn a hint
    // by turning the root, apart from the child's own pose.
    transform().SetPosition({pos.x, pos.y, 0});
    transform().SetRotation(Quat::Identity());
    obj.transform().SetLocalPosition({0, 0, 0});
    obj.transform().SetLocalRotation(Quat::Identity());
    // The clips are relative: a hint started mid-pulse would keep the squash for good.
    obj.transform().SetLocalScale(arrowScale_);
    // A turning hint may have left the curved sprite on the renderer.
    SetSprite(obj, spArrow);
}

void Tips_Touch::Show(Vec2 pos, MoveType type) {
    PlaceArrow(pos);
    ClipAnimator* arrow = animationTip.Get();
    if (arrow == nullptr) {
        return;
    }
    // `PlaceArrow` has left the root unturned and the plain sprite on, so each branch sets only
    // what differs from that.
    if (IsMoving(type)) {
        arrow->Play(kClipMove);
        transform().SetRotation(Quat::Euler(0, 0, MoveAngle(type)));
    } else if (type == MoveType::rotateRight || type == MoveType::rotateLeft) {
        arrow->Play(kClipRotate);
        SetSprite(arrow->gameObject(), spRotateArrow);
        if (type == MoveType::rotateLeft) {
            // Half a turn about the vertical axis flips the picture left to right, so one curved
            // sprite serves both directions.
            transform().SetRotation(Quat::Euler(0, 180, 0));
        }
    } else if (type == MoveType::press) {
        ShowClick(pos);
    } else {
        // leftRight: the arrow stands still where the last clip left its scale and alpha.
        arrow->Stop();
    }
}

void Tips_Touch::ShowClick(Vec2 pos) {
    PlaceArrow(pos);
    if (ClipAnimator* arrow = animationTip.Get()) {
        arrow->Play(kClipClick);
    }
}

// Returns the holder, or null when there is no arrow to copy. The holder comes back even if the
// copy could not be made, so a caller can place and remove it either way.
GameObject* Tips_Touch::MakeClickMark(GameObject& parent, const std::string& name, Vec3 local, bool tinted,
                                      engine::Color color) {
    ClipAnimator* arrow = animationTip.Get();
    if (arrow == nullptr) {
        return nullptr;
    }
    engine::Engine& e = engine();
    GameObject* holder = nullptr;
    GameObject* copy = nullptr;
    {
        engine::Engine::BuildBatch batch(e);
        holder = &parent.CreateChild(name);
        holder->transform().SetLocalPosition(local);
        // Fresh from the arrow's prefab, not in whatever pose its clip holds now.
        copy = e.Instantiate(arrow->gameObject().prefabName(), holder);
        if (copy != nullptr) {
            copy->transform().SetLocalPosition({0, 0, 0});
            copy->transform().SetLocalRotation(Quat::Identity());
            copy->SetActive(true);
            SetSprite(*copy, spArrow);
            if (tinted) {
                if (auto* renderer = copy->GetComponent<engine::SpriteRenderer>()) {
                    renderer->tint = color;
                }
            }
        }
    }
    // Played only after the batch's scope has closed, hence `copy` is declared outside it.
    if (copy != nullptr) {
        if (auto* clip = copy->GetComponent<ClipAnimator>()) {
            clip->Play(kClipClick);
        }
    }
    return holder;
}

// The holder is not added to `_tipList`, so `CloseAllClickTips` leaves it alone; `ToolClickHint`
// finds it again by this same name.
void Tips_Touch::ShowChildObjectClick(GameObject& _parent, float Y) {
    MakeClickMark(_parent, "提示", {0, Y, 0}, false, {});
}

void Tips_Touch::Close() {
    if (GameObject* finger = objFinger.Get()) {
        finger->SetActive(false);
    }
    if (ClipAnimator* arrow = animationTip.Get()) {
        arrow->gameObject().SetActive(false);
    }
}

void Tips_Touch::ShowFinger(Vec2 pos, float angle) {
    GameObject* finger = objFinger.Get();
    if (finger == nullptr) {
        return;
    }
    finger->SetActive(true);
    // Moves the shared root: for `pos` (2, 3) it goes to (3, 2), and the own arrow goes with it if
    // it is showing. Only the finger takes the angle.
    transform().SetPosition({pos.x + 1, pos.y - 1, 0});
    transform().SetRotation(Quat::Identity());
    finger->transform().SetLocalRotation(Quat::Euler(0, 0, angle));
}

// `PlaceArrow` does not reset the tint, so it carries over to later hints of the own arrow.
// Spawned marks come from the prefab and do not take it.
void Tips_Touch::SetColor(engine::Color color) {
    if (ClipAnimator* arrow = animationTip.Get()) {
        if (auto* renderer = arrow->gameObject().GetComponent<engine::SpriteRenderer>()) {
            renderer->tint = color;
        }
    }
}

void Tips_Touch::ShowClicksOnPos(const std::vector<Vec2>& posArr, engine::Color color) {
    for (size_t i = 0; i < posArr.size(); ++i) {
        // With the offset (0, 1), a first point (2, 3) gets "Tip0" at (2, 4). Numbering restarts
        // at 0 on each call, so two calls can leave holders with equal names.
        ShowClicksOnPos(posArr[i], {0, 1}, color, "Tip" + std::to_string(i));
    }
}

void Tips_Touch::ShowClicksOnPos(Vec2 pos, Vec2 offset, engine::Color color, const std::string& name) {
    GameObject* holder = MakeClickMark(gameObject(), name, {0, 0, 0}, true, color);
    if (holder == nullptr) {
        return;
    }
    // The points are world positions; the root may stand anywhere, turned or mirrored by the last hint.
    const Vec2 at = pos + offset;
    holder->transform().SetPosition({at.x, at.y, 0});
    holder->transform().SetRotation(Quat::Identity());
    _tipList.emplace_back(holder);
}

void Tips_Touch::CloseOneTip(const std::string& name) {
    GameObject& root = gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) {
        GameObject* c = root.child(i);
        // A destroyed child can still be listed for a while; skipping it lets a second call with
        // the same name reach the next holder.
        if (c != nullptr && c->name() == name && !c->IsDestroying()) {
            engine().Destroy(*c);
            return;
        }
    }
}

void Tips_Touch::CloseAllClickTips() {
    // The handles are weak, so a holder that is already gone is passed over.
    for (const auto& tip : _tipList) {
        if (GameObject* holder = tip.Get()) {
            engine().Destroy(*holder);
        }
    }
}
