#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/services/SpreadUIData.h"
#include "game/services/UI_More.h"

class MessageEntity;

/// The entrance's row of promoted-app icons: the slots show distinct apps in random order and rise into
/// view after the intro cartoon ("ShowMoreGameItem"); a tapped slot opens its app's store page. Also binds
/// the button that opens the more-games panel.
class UIMoreGameItemMgr : public engine::Component {
public:
    /// Anchored y of slot i (0-based) once risen: kRiseStep * (i + 1), in reference units.
    static constexpr float kRiseStep = 140;

    std::vector<SpreadUINode> _spreadUIList;
    /// The icon slots; each shows its app's icon on the image of its child 0.
    std::vector<engine::Weak<engine::GameObject>> _items;
    engine::Weak<UI_More> _uiMore;
    engine::Weak<engine::Button> _btnMorePanel;
    engine::Weak<engine::GameObject> _moreGamePanel;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowMoreGameItem(const MessageEntity* msg);
    void OnItemClick(engine::GameObject& slot);
    bool HasEnoughApps() const { return _spreadUIList.size() >= _items.size(); }
};
