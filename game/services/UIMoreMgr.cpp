/*
 * Switches a set of shortcuts between gathered and spread out, with tweens. A button click and the
 * display message both end in Toggle, which flips _isShow and picks the targets from it. Start
 * must have shrunk the shortcuts and stored the neighbour's x before the first Toggle, since
 * closing returns the neighbour to that stored x.
 */
#include "game/services/UIMoreMgr.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"

void UIMoreMgr::Awake() {
    MessageCenter::AddMsgListener(MsgKeys::UIMoreMgr_Display,
                                  DelMessageDelivery::Bind<&UIMoreMgr::OnDisplay>(this));
}

// The listener is removed with the same method and object that Awake registered; keep the two
// bindings alike.
void UIMoreMgr::OnDestroy() {
    MessageCenter::RemoveMsgListener(MsgKeys::UIMoreMgr_Display,
                                     DelMessageDelivery::Bind<&UIMoreMgr::OnDisplay>(this));
}

void UIMoreMgr::Start() {
    if (engine::RectTransform* neighbour = _goMiniGame.Get()) {
        _miniGamePosX = neighbour->anchoredPosition().x;
    }
    _btn = gameObject().GetComponent<engine::Button>();
    for (auto& weak : _Items) {
        if (engine::GameObject* item = weak.Get()) {
            item->transform().SetLocalScale({0, 0, 0});
        }
    }
    if (engine::Button* button = _btn.Get()) {
        button->onClick.Add([self = engine::Weak<UIMoreMgr>(this)] {
            if (UIMoreMgr* s = self.Get()) {
                s->Toggle();
            }
        });
    }
}

void UIMoreMgr::OnDisplay(const MessageEntity*) {
    engine::Log::Info("UIMoreMgr_Display推荐小游戏功能");
    Toggle();
}

void UIMoreMgr::Toggle() {
    AudioManager::Instance().PlayEffect("按钮");
    _isShow = !_isShow;
    // Shortcuts without a spot stay gathered: with four shortcuts and three spots, shortcut 3 is
    // sent to the origin at scale 0 even when opening.
    const size_t n = std::min(_Items.size(), _trans.size());
    for (size_t i = 0; i < _Items.size(); ++i) {
        engine::GameObject* item = _Items[i].Get();
        if (item == nullptr) {
            continue;
        }
        engine::Transform& t = item->transform();
        if (_isShow && i < n) {
            engine::GameObject* spot = _trans[i].Get();
            const engine::Vec3 to = spot != nullptr ? spot->transform().localPosition() : engine::Vec3{};
            engine::Tweens::LocalMove(t, to, 0.2f);
            engine::Tweens::Scale(t, engine::Vec3{1, 1, 1}, 0.5f);
        } else {
            engine::Tweens::LocalMove(t, engine::Vec3{}, 0.2f);
            engine::Tweens::Scale(t, engine::Vec3{0, 0, 0}, 0.3f);
        }
    }
    if (engine::RectTransform* neighbour = _goMiniGame.Get()) {
        // Both targets are fixed values, not offsets from the current x, so toggling during a
        // slide causes no drift.
        const float x = _isShow ? kNeighbourOpenX : _miniGamePosX;
        engine::Tweens::To<float>(
            engine::Weak<engine::Object>(&neighbour->gameObject()),
            [neighbour] { return neighbour->anchoredPosition().x; },
            [neighbour](float v) {
                neighbour->SetAnchoredPosition({v, neighbour->anchoredPosition().y});
            },
            x, 0.2f);
    }
}
