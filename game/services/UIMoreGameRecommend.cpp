/*
 * Deals the configured apps out to the popup's slots in shuffled order and passes a tap on to the
 * store opener. Start stores the current time scale in the opener first, because both GoToApp and
 * Back later write that value to the engine. A slot's object name links it to its app, which
 * OnSlotClick looks up in _spreadUIList.
 */
#include "game/services/UIMoreGameRecommend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventTriggerListener.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/services/UIMoreGameConfig.h"

void UIMoreGameRecommend::Start() {
    if (UI_More* more = _uiMore.Get()) {
        more->resumeTimeScale = engine().time().timeScale;
    }
    _spreadUIList = UIMoreGameConfig::Instance().SpreadUIList();
    // order holds indexes into _spreadUIList: if it were {2, 0, 1}, slot 0 would show entry 2 and
    // slot 1 entry 0.
    const std::vector<int> order = UIMoreGameConfig::ShuffledOrder(static_cast<int>(_spreadUIList.size()));
    for (size_t i = 0; i < _slots.size(); ++i) {
        engine::GameObject* slot = _slots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // With three apps and five slots, slots 3 and 4 are hidden and get no click handler.
        if (i >= order.size()) {
            slot->SetActive(false);
            continue;
        }
        const SpreadUINode& app = _spreadUIList[static_cast<size_t>(order[i])];
        if (engine::GameObject* icon = slot->FindChild("Icon")) {
            if (auto* image = icon->GetComponent<engine::Image>()) {
                image->sprite = engine::Sprite{app.IconPath()};
            }
        }
        if (engine::GameObject* name = slot->FindChild("Name")) {
            if (auto* text = name->GetComponent<engine::Text>()) {
                text->text = app.DisplayName(LanguageLocalization::IsChinese);
            }
        }
        slot->SetName(app.Name);
        EventTriggerListener::Get(*slot).onClick = [this](engine::GameObject& go) { OnSlotClick(go); };
    }
    if (engine::Button* close = _btnClose.Get()) {
        // The weak handle turns a click that comes after this component is gone into a no-op.
        close->onClick.Add([self = engine::Weak<UIMoreGameRecommend>(this)] {
            if (UIMoreGameRecommend* s = self.Get()) {
                s->Close();
            }
        });
    }
}

void UIMoreGameRecommend::OnSlotClick(engine::GameObject& slot) {
    for (const SpreadUINode& app : _spreadUIList) {
        if (app.Name == slot.name()) {
            engine::Log::Info("name====={}", app.Name);
            engine::Log::Info("packageName====={}", app.Packname);
            if (UI_More* more = _uiMore.Get()) {
                more->GoToApp(app.Packname);
            }
        }
    }
}

void UIMoreGameRecommend::Close() {
    AudioManager::Instance().PlayEffect("按钮");
    if (UI_More* more = _uiMore.Get()) {
        more->Back();
    }
    engine().Destroy(gameObject());
}
