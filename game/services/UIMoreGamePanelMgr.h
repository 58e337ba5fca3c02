#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/services/SpreadUIData.h"
#include "game/services/UI_More.h"

/// The scrolling panel of every promoted app, on the panel's own object: one item per app, in list order,
/// with its icon and its name in the current language. A tapped item sends "MoreOfUsCanvas_OpenApp" with
/// the app's package; the store jump (MoreOfUsCanvas) takes it from there.
class UIMoreGamePanelMgr : public engine::Component {
public:
    /// Width each item adds to the scroll content beyond the first two, and the distance between items
    /// (reference units).
    static constexpr float kItemWidth = 450;

    std::vector<SpreadUINode> SpreadUIList;
    /// The scroll content, widened for the items.
    engine::Weak<engine::RectTransform> _container;
    /// Where the items go (left edge at x 0); items are laid out kItemWidth apart.
    engine::Weak<engine::RectTransform> _groupContainer;
    /// The item template (a prefab name) with the children "Name" (text) and "Icon" (image).
    std::string _preItem;
    engine::Weak<UI_More> _uiMore;
    /// Hides the panel.
    engine::Weak<engine::Button> _btnBack;

protected:
    void Start() override;

private:
    void CreateItems();
    void OnItemClick(engine::GameObject& item);
};
