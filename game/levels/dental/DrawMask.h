#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/MessageKeys.h"
#include "game/levels/dental/DrawHandler.h"

class MessageEntity;

/// Turns the pointer's path into a trail of brush stamps while the primary button is held, and drags a
/// handler object (the toothbrush) along behind them. The path between frames is a quadratic Bézier
/// curve with one stamp every `radius` screen pixels. Stamps do not follow the pointer sideways: every
/// stamp, and the handler, is pinned to the column whose world x the level sends with
/// "OnToothBrushDrawMask" (plus 4); only the pointer's height moves them.
///
/// Each stamp is shown for exactly one frame and then goes back to a pool; what it covered lasts in the
/// paint layer that this component's object carries (stamps are made children of this object on the
/// layer's object layer). The pool grows only when a frame needs more stamps than any frame before.
///
/// Nothing is drawn before the first column arrives, nor while the handler (when one is set) is hidden,
/// so no stroke paints before the brush is out or after it is put away; nor while a modal panel (the
/// pause panel) is open.
class DrawMask : public engine::Component {
public:
    static constexpr MsgKey kMessage = MsgKeys::OnToothBrushDrawMask;
    /// Added to the column's world x to place stamps and the handler.
    static constexpr float kColumnOffset = 4.0f;
    /// Seconds of the handler's move to the newest stamp.
    static constexpr float kHandlerSeconds = 0.3f;
    /// Pointer moves of this many screen pixels or fewer draw nothing.
    static constexpr float kMinMovePixels = 0.5f;

    /// Editor-set: stamp spacing along the stroke in screen pixels, and the stamps' uniform local scale.
    float radius = 0.5f;
    /// Editor-set: the template of one stamp, a hidden object made from a prefab (copies are made from the
    /// prefab).
    engine::Weak<engine::GameObject> brush;
    /// Editor-set, may be empty: the object moved to each new stamp (the toothbrush).
    engine::Weak<engine::GameObject> objHandler;
    /// Editor-set, may be empty: stamp and handler positions are taken relative to its world position.
    engine::Weak<engine::GameObject> objMat;
    /// Editor-set: added to every stamp's position (not to the handler's).
    engine::Vec2 Offset{0, 0};

    /// Told the pointer's world position at a stroke's start, at its end, and after each drawn piece.
    DrawHandlerList onStartDraw;
    DrawHandlerList onEndDraw;
    DrawHandlerList drawing;

    /// segments + 1 points from `mid` to `end`, the ones between on the quadratic Bézier curve with
    /// `start` as its control point: B(t) = (1 - t)² mid + 2t(1 - t) start + t² end, t = k / segments.
    /// Fewer than one segment counts as one.
    static std::vector<engine::Vec2> Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end,
                                             int segments);

    /// World x of the column, as last received.
    float column() const { return _toothbrush; }
    /// Stamps shown this frame, and stamps waiting in the pool.
    const std::vector<engine::Weak<engine::GameObject>>& shownStamps() const { return activeBrushes; }
    const std::vector<engine::Weak<engine::GameObject>>& pooledStamps() const { return brushesPool; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPostRender() override;
    void OnDestroy() override;

private:
    void OnToothBrushDrawMask(const MessageEntity* msg);
    bool MayDraw() const;
    engine::Vec2 World(engine::Vec2 screen) const;
    /// Places one stamp at world point `p` and returns where the handler goes for it.
    engine::Vec3 PlaceStamp(engine::Vec2 p);
    engine::GameObject* TakeStamp(engine::Vec3 at);

    bool twoPoints = false;
    engine::Vec2 lastPos;
    engine::Vec2 penultPos;
    std::vector<engine::Weak<engine::GameObject>> brushesPool;
    std::vector<engine::Weak<engine::GameObject>> activeBrushes;
    float _toothbrush = 0;
    bool hasColumn_ = false;
    bool hasHandler_ = false;
    bool held_ = false;  // the finger is down on a stroke that may not draw yet
    engine::TweenHandle _tweener;
};
