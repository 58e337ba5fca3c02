#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

/// Pages the ninja level list three pages wide, by the arrows or by dragging, and remembers where the list
/// stood for the rest of the run.
class NinjaScrollRect : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler {
public:
    /// Local x of the list with page 0, 1, 2 in view (reference units), and the seconds a step takes.
    static constexpr float kPageX[3] = {750, 0, -750};
    static constexpr float kPageWidth = 750;
    static constexpr float kStepTime = 0.4f;
    /// World units the pointer must move along a drag for a page step.
    static constexpr float kDragStep = 1;

    /// The list's position (world, as the canvas places it), written every frame; restored when the list
    /// starts, so it reopens where it was within one run. None at the start of a run: the list starts
    /// where the scene put it, on page 0.
    static inline std::optional<engine::Vec3> CurrentPos;
    /// The page in view, 0 to 2.
    static inline int Pages = 0;

    engine::Weak<engine::ScrollRect> _scrollRect;
    engine::Vec2 _startPos;
    /// The local x the list is heading for.
    float posX = 0;
    /// Editor-set.
    engine::Weak<engine::Button> _rightBtn;  // the previous page (moves the list right)
    engine::Weak<engine::Button> _leftBtn;   // the next page (moves the list left)
    std::vector<engine::Weak<engine::GameObject>> _pagesPos;
    bool _isLeft = true;
    bool _isRight = true;

    void LeftMove();
    void RightMove();
    /// Settles the page on that of level button `index`, a second from now.
    void SetPos(int index);
    void SetPages();

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec2 PointerWorld(engine::Vec2 screen) const;
    void MoveTo(float x, bool* flag);
};
