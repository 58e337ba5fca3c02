#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/services/SpreadUIData.h"
#include "game/services/UI_More.h"

/// The recommendation popup, on its root: its slots show distinct promoted apps in random order (icon on
/// the child "Icon", name in the current language on the child "Name"); slots beyond the list hide. A
/// tapped slot opens that app's store page; the close button removes the popup. Both leave the game at
/// the time scale the popup found (the popup comes while the game is paused, and the pause stays).
class UIMoreGameRecommend : public engine::Component {
public:
    std::vector<engine::Weak<engine::GameObject>> _slots;
    engine::Weak<UI_More> _uiMore;
    engine::Weak<engine::Button> _btnClose;

    void Close();

protected:
    void Start() override;

private:
    void OnSlotClick(engine::GameObject& slot);

    std::vector<SpreadUINode> _spreadUIList;
};
