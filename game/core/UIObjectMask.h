#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

/// Sits on a UI canvas and holds what raycasts its graphics, for `CheckClickUIObj::CheckGuiRaycastObjects`.
class UIObjectMask : public engine::Component {
public:
    /// The last one created.
    static inline engine::Weak<UIObjectMask> Instance;

    /// The canvas of this object, which raycasts its graphics; taken on first use.
    engine::Canvas* GraphicRaycaster();

protected:
    void Awake() override { Instance = this; }

private:
    engine::Weak<engine::Canvas> _graphicRaycaster;
};
