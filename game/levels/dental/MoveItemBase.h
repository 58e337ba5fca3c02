#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PointerListener2D.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

/// The character (code point) at `index` of UTF-8 text, as the bytes that spell it; none when the text is
/// shorter. Names are mostly Chinese, so a byte index would land inside a character. A byte that does not
/// start a well-formed sequence counts as one character of its own.
std::optional<std::string_view> Utf8CharacterAt(std::string_view text, std::size_t index);

/// Whether two names carry the same character at `index`; a name too short for it never matches.
bool SameCharacterAt(std::string_view a, std::string_view b, std::size_t index);

/// A tool that follows the pointer while dragged, grows a little while held, and on release either
/// installs itself into a slot or springs back home.
///
/// Slot points are trigger colliders tagged "Point" whose object name has the same seventh character as
/// the tool's own name; the tool counts how many of them it overlaps. Released over four or more (and
/// not having left one since), it locks, settles under `ItemParent` and, once the grow and shrink tweens
/// have played out, sends "FINISH_ONE_ITEM" (no payload). Released anywhere else it logs "安装错误" and
/// springs back to `StartPos` (0.5 s) and `OriginScale` (0.3 s). A locked tool (`IsCanMove` false)
/// ignores drags and releases.
///
/// The object needs a collider for the pointer and contact calls; a sprite renderer, if it has one, is
/// drawn above the scene (sorting order 10) while the tool is held. Subclasses override the operations
/// below and call the base version first, last or not at all; a press (OnMouseDown), a release over the
/// tool itself (OnMouseUpAsButton) and lasting contacts (OnTriggerStay2D) are theirs to add.
class MoveItemBase : public engine::Component,
                     public engine::PointerListener2D,
                     public engine::ContactListener2D {
public:
    /// Editor-set: added to the pointer's world position while dragging; only x and y count.
    engine::Vec3 Offest{0, 0, 0};
    /// Editor-set: the slot the tool is placed under when it is installed.
    engine::Weak<engine::GameObject> ItemPos;

protected:
    /// Takes the home position, scale and sorting order, and frees the tool.
    void Start() override;
    /// Each frame the pointer is held after pressing on the tool: follows it, drawn on top and enlarged.
    void OnMouseDrag() override;
    /// Installs the tool, springs it back, or (locked) does nothing.
    void OnMouseUp() override;
    /// Slot point counting; see IsMatchingPoint.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    /// Shrinks an installed tool back to `OriginScale` (0.3 s), then calls Complete.
    virtual void Recover();
    /// Restores the sorting order and tells that one tool is done ("FINISH_ONE_ITEM").
    virtual void Complete();

    /// Whether a collider is one of this tool's slot points.
    bool IsMatchingPoint(const engine::Collider2D& other) const;

    /// The tool overlaps at least one matching slot point (cleared as soon as it leaves any one).
    bool IsTrue = false;
    /// The tool may be dragged and released; true from its first frame.
    bool IsCanMove = false;
    /// Home position in world space and home local scale, taken before the first frame.
    engine::Vec3 StartPos;
    engine::Vec3 OriginScale{1, 1, 1};
    /// Matching slot points the tool overlaps now.
    int PosCount = 0;
    /// The last scale or move tween started on the tool.
    engine::TweenHandle Tweener;
    /// The slot chosen while enough slot points overlap; empty otherwise.
    engine::Weak<engine::GameObject> ItemParent;
    /// The sprite renderer's sorting order before the first frame (0 without one).
    int OriginSortingOrder = 0;

private:
    /// The spring home after a wrong release: stopped when the tool is grabbed again on its way.
    engine::TweenHandle springScale_;
    engine::TweenHandle springMove_;
};
