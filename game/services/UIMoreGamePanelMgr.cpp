/*
 * Builds the row of app items and turns a tap on one into a message. Start takes the configured
 * list before CreateItems reads it. Each item's object name is set to its app's Name, and
 * OnItemClick uses that name to find the app again, so renaming an item breaks the link to its
 * package.
 */
#include "game/services/UIMoreGamePanelMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventTriggerListener.h"
#include "game/core/MessageCenter.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/services/UIMoreGameConfig.h"

void UIMoreGamePanelMgr::Start() {
    SpreadUIList = UIMoreGameConfig::Instance().SpreadUIList();
    CreateItems();
    if (engine::Button* back = _btnBack.Get()) {
        back->onClick.Add([self = engine::Weak<UIMoreGamePanelMgr>(this)] {
            AudioManager::Instance().PlayEffect("按钮");
            if (UIMoreGamePanelMgr* s = self.Get()) {
                s->gameObject().SetActive(false);
            }
        });
    }
}

// A group that already has children is left untouched, so a second call cannot double the items or
// widen the content again.
void UIMoreGamePanelMgr::CreateItems() {
    engine::RectTransform* group = _groupContainer.Get();
    if (group == nullptr || group->gameObject().childCount() > 0) {
        return;
    }
    for (size_t i = 0; i < SpreadUIList.size(); ++i) {
        const SpreadUINode& app = SpreadUIList[i];
        engine::GameObject* item = engine().Instantiate(_preItem, &group->gameObject());
        if (item == nullptr) {
            return;  // logged by the engine
        }
        if (engine::GameObject* name = item->FindChild("Name")) {
            if (auto* text = name->GetComponent<engine::Text>()) {
                text->text = app.DisplayName(LanguageLocalization::IsChinese);
            }
        }
        if (engine::GameObject* icon = item->FindChild("Icon")) {
            if (auto* image = icon->GetComponent<engine::Image>()) {
                image->sprite = engine::Sprite{app.IconPath()};
            }
        }
        item->transform().SetLocalScale({1, 1, 1});
        engine::RectTransform& rt = engine::RectTransform::Of(*item);
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        // Items stand half a width in from the left edge: x is 225 for item 0, 675 for item 1 and
        // 1125 for item 2.
        rt.SetAnchoredPosition({kItemWidth * (static_cast<float>(i) + 0.5f), 0});
        item->SetName(app.Name);
        EventTriggerListener::Get(*item).onClick = [this](engine::GameObject& go) { OnItemClick(go); };
        // The content must already have room for two items; five items add 3 * 450 = 1350 to its
        // width.
        if (i > 1) {
            if (engine::RectTransform* container = _container.Get()) {
                container->SetSizeDelta(container->sizeDelta() + engine::Vec2{kItemWidth, 0});
            }
        }
    }
}

// Names should be unique in the list: the loop does not stop at a match, so each entry with the
// tapped name sends its own message.
void UIMoreGamePanelMgr::OnItemClick(engine::GameObject& item) {
    for (const SpreadUINode& app : SpreadUIList) {
        if (app.Name != item.name()) {
            continue;
        }
        engine::Log::Info("name====={}", app.Name);
        engine::Log::Info("packageName====={}", app.Packname);
        const MessageEntity msg(std::nullopt, {MessageValue(app.Packname)});
        MessageCenter::DispatchMessage(MsgKeys::MoreOfUsCanvas_OpenApp, msg);
    }
}
