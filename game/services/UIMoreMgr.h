#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class MessageEntity;

/// A fan-out button: a tap (or "UIMoreMgr_Display") spreads its shortcuts out to their spots, growing
/// them from nothing, and the next one gathers them back in; an optional neighbour slides aside meanwhile.
/// The button, the spots and the shortcuts share one parent whose origin is the button.
class UIMoreMgr : public engine::Component {
public:
    /// Anchored x the neighbour slides to while the shortcuts are out.
    static constexpr float kNeighbourOpenX = -460;

    /// Where each shortcut goes (their local positions), one per shortcut.
    std::vector<engine::Weak<engine::GameObject>> _trans;
    /// The shortcuts.
    std::vector<engine::Weak<engine::GameObject>> _Items;
    /// Optional neighbour that makes room.
    engine::Weak<engine::RectTransform> _goMiniGame;
    /// Taken from this object before the first frame.
    engine::Weak<engine::Button> _btn;
    bool _isShow = false;
    float _miniGamePosX = 0;

    /// Spreads the shortcuts out, or gathers them back in.
    void Toggle();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDisplay(const MessageEntity* msg);
};
