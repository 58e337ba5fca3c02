/*
 * Fills a row of slots with randomly chosen promoted apps, raises the slots into view on request
 * and opens the app whose slot is tapped. Awake takes the app list and subscribes to the show
 * message; Start then assigns icons, names and click handlers. A slot's object name is the link
 * between the steps: Start writes the app's name there and OnItemClick looks the app up by it.
 * Both filling and raising depend on HasEnoughApps.
 */
#include "game/services/UIMoreGameItemMgr.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventTriggerListener.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/services/UIMoreGameConfig.h"

void UIMoreGameItemMgr::Awake() {
    _spreadUIList = UIMoreGameConfig::Instance().SpreadUIList();
    MessageCenter::AddMsgListener(MsgKeys::ShowMoreGameItem,
                                  DelMessageDelivery::Bind<&UIMoreGameItemMgr::OnShowMoreGameItem>(this));
}

void UIMoreGameItemMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::ShowMoreGameItem,
                                     DelMessageDelivery::Bind<&UIMoreGameItemMgr::OnShowMoreGameItem>(this));
}

void UIMoreGameItemMgr::Start() {
    // With fewer apps than slots the slots stay as the scene left them.
    if (HasEnoughApps()) {
        // The whole list is shuffled and the slots take its first places, so no list entry appears
        // twice: with 10 apps and 3 slots, order[0] to order[2] pick three different entries.
        const std::vector<int> order =
            UIMoreGameConfig::ShuffledOrder(static_cast<int>(_spreadUIList.size()));
        for (size_t i = 0; i < _items.size(); ++i) {
            engine::GameObject* slot = _items[i].Get();
            if (slot == nullptr) {
                continue;
            }
            const SpreadUINode& app = _spreadUIList[static_cast<size_t>(order[i])];
            if (engine::GameObject* icon = slot->child(0)) {
                if (auto* image = icon->GetComponent<engine::Image>()) {
                    image->sprite = engine::Sprite{app.IconPath()};
                }
            }
            // Renaming the slot object is what lets OnItemClick find the app again; changing the
            // name later would break the tap.
            slot->SetName(app.Name);
            EventTriggerListener::Get(*slot).onClick = [this](engine::GameObject& go) { OnItemClick(go); };
        }
    }
    // Wired outside the check above, so the button opens the panel even when there are too few
    // apps for the slots.
    if (engine::Button* button = _btnMorePanel.Get()) {
        // Captures the panel's handle rather than this object, and looks it up at each press in
        // case the panel is gone.
        button->onClick.Add([panel = _moreGamePanel] {
            AudioManager::Instance().PlayEffect("按钮");
            if (engine::GameObject* p = panel.Get()) {
                p->SetActive(true);
            }
        });
    }
}

void UIMoreGameItemMgr::OnShowMoreGameItem(const MessageEntity*) {
    if (!HasEnoughApps()) {
        return;
    }
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, *this, [this] {
        for (size_t i = 0; i < _items.size(); ++i) {
            engine::GameObject* slot = _items[i].Get();
            if (slot == nullptr) {
                continue;
            }
            slot->SetActive(true);
            engine::RectTransform& rt = engine::RectTransform::Of(*slot);
            // Each slot rises one step higher than the one before: index 0 ends at kRiseStep,
            // index 2 at three times that. A missing slot still uses up its index, leaving its
            // place empty.
            const float y = kRiseStep * static_cast<float>(i + 1);
            engine::Tweens::To<float>(
                engine::Weak<engine::Object>(slot), [&rt] { return rt.anchoredPosition().y; },
                [&rt](float v) {
                    // Only y is animated; x is read back at each step, so the slot keeps its
                    // horizontal place.
                    rt.SetAnchoredPosition({rt.anchoredPosition().x, v});
                },
                y, 1.2f)
                .SetEase(engine::Ease::OutBack);
        }
    });
}

void UIMoreGameItemMgr::OnItemClick(engine::GameObject& slot) {
    for (const SpreadUINode& app : _spreadUIList) {
        // The search goes on after a match, so names must be unique: each entry sharing the slot's
        // name would be opened in turn.
        if (app.Name != slot.name()) {
            continue;
        }
        engine::Log::Info("name====={}", app.Name);
        engine::Log::Info("packageName====={}", app.Packname);
        if (UI_More* more = _uiMore.Get()) {
            more->GoToApp(app.Packname);
        }
        if (auto* sparkle = slot.GetComponentInChildren<engine::ParticleSystem>()) {
            sparkle->Play();
        }
    }
}
