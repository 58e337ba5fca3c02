#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/Singleton.h"

namespace engine {
class ClipAnimator;
class GameObject;
}  // namespace engine

/// The direction of a hint; picks what `Tips_Touch::Show` puts on screen.
enum class MoveType : std::int32_t {
    left = 0,               // moving arrow, turned -90 degrees about the screen axis
    right = 1,              // moving arrow, turned 90 degrees
    up = 2,                 // moving arrow, turned 180 degrees
    down = 3,               // moving arrow as drawn (pointing down)
    rotateRight = 4,        // turning arrow as drawn
    rotateLeft = 5,         // turning arrow, mirrored (180 degrees about the vertical axis)
    leftRight = 6,          // the arrow, still
    press = 7,              // click mark
    LeftUpToRightDown = 8,  // moving arrow, turned 45 degrees
    RightUpToLeftDown = 9,  // moving arrow, turned -45 degrees
};

/// Arrows and pulsing click marks that show the child what to do. Lives on the hint root of a level scene
/// (prefab "Tips_Touch"); reach it through `Tips_Touch::Instance()`. The root's own arrow shows one hint at
/// a time (each `Show` or `ShowClick` moves it); click marks made for objects are separate copies that stay
/// until someone destroys them. Every operation is quiet when a field is unset.
class Tips_Touch : public Singleton<Tips_Touch> {
public:
    static constexpr const char* kName = "Tips_Touch";

    /// Clip names on `animationTip`.
    static constexpr const char* kClipMove = "提示移动";
    static constexpr const char* kClipRotate = "提示旋转";
    static constexpr const char* kClipClick = "提示点击";

    /// Editor-set: a finger picture, child of the root.
    engine::Weak<engine::GameObject> objFinger;
    /// Editor-set: the arrow or click mark, a child object with a sprite renderer and these clips. Its
    /// object must be made from a prefab: click marks are spawned from that prefab.
    engine::Weak<engine::ClipAnimator> animationTip;
    /// Editor-set: the arrow and click picture, and the curved arrow of the turning hints.
    engine::Sprite spArrow;
    engine::Sprite spRotateArrow;

    /// One arrow or click mark at `pos`, by `type`.
    void Show(engine::Vec2 pos, MoveType type);
    /// One click mark at `pos`.
    void ShowClick(engine::Vec2 pos);
    /// A separate pulsing click mark that belongs to `_parent`: a new child named "提示" at local
    /// (0, Y, 0) holding a copy of the arrow. It stays until someone destroys it.
    void ShowChildObjectClick(engine::GameObject& _parent, float Y);
    /// Hides the finger and the root's own arrow; click marks made for objects stay.
    void Close();
    /// Shows `objFinger` near `pos` (one unit right of and below it), turned by `angle` degrees.
    void ShowFinger(engine::Vec2 pos, float angle);
    /// Tints the root's own arrow.
    void SetColor(engine::Color color);
    /// A tinted click mark one unit above each point, in holders "Tip0", "Tip1"... under the root.
    void ShowClicksOnPos(const std::vector<engine::Vec2>& posArr, engine::Color color);
    /// One tinted click mark in a holder named `name` at `pos + offset`.
    void ShowClicksOnPos(engine::Vec2 pos, engine::Vec2 offset, engine::Color color, const std::string& name);
    /// Removes the root's direct child named `name`; nothing when there is none.
    void CloseOneTip(const std::string& name);
    /// Removes every holder made by `ShowClicksOnPos` that still exists.
    void CloseAllClickTips();

protected:
    void Awake() override;

private:
    /// Step 1 of every own hint: the arrow shown at `pos`, unturned, with the plain arrow sprite.
    void PlaceArrow(engine::Vec2 pos);
    /// A holder named `name` under `parent` at local `local`, with an active, pulsing copy of the arrow.
    engine::GameObject* MakeClickMark(engine::GameObject& parent, const std::string& name, engine::Vec3 local,
                                      bool tinted, engine::Color color);

    std::vector<engine::Weak<engine::GameObject>> _tipList;
    engine::Vec3 arrowScale_{1, 1, 1};  // the arrow's scale at rest
};
