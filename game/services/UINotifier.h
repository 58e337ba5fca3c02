#pragma once

#include "engine/core/Component.h"

/// Marks a panel as a suitable moment for the timed popups: "LoadMoreOfUs_Open" while its object is
/// shown, "LoadMoreOfUs_Close" when it hides.
class UINotifier : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
