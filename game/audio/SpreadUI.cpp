#include "game/audio/SpreadUI.h"

#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"

namespace {

// A toggle that shows the opposite of the channel's state is brought in line: the channel is flipped once,
// then switching the toggle off fires its handler, which flips the channel back. Net effect: a muted
// channel ends with its toggle off, an unmuted one keeps its toggle on.
void Align(engine::Toggle* toggle, bool muted, void (AudioManager::*flip)()) {
    if (toggle == nullptr || toggle->isOn() != muted) {
        return;
    }
    (AudioManager::Instance().*flip)();
    toggle->SetIsOn(false);
}

}  // namespace

void SpreadUI::Start() {
    AudioManager& audio = AudioManager::Instance();
    Align(togBGM.Get(), audio.IsMuteBGM(), &AudioManager::OnClickBGM);
    Align(togEffect.Get(), audio.IsMuteEffect(), &AudioManager::OnClickEffect);
    Align(togVoice.Get(), audio.IsMuteVoice(), &AudioManager::OnClickVoice);
}

void SpreadUI::Show(engine::GameObject& obj) {
    AudioManager::Instance().PlayEffect("按钮");
    obj.SetActive(true);
    engine::Tweens::LocalMoveY(obj.transform(), 0, 0.5f).SetEase(engine::Ease::OutBack);
    if (engine::GameObject* mask = _goMask.Get()) {
        mask->SetActive(true);
    }
}

void SpreadUI::Close(engine::GameObject& obj) {
    AudioManager::Instance().PlayEffect("按钮");
    engine::Tweens::LocalMoveY(obj.transform(), kRestY, 0.5f);
    engine::Weak<engine::GameObject> panel = &obj;
    engine::Weak<engine::GameObject> mask = _goMask;
    WaitToDoSomething::Instance().WaitForTimeToDo(0.5f, [panel, mask] {
        if (engine::GameObject* p = panel.Get()) {
            p->SetActive(false);
        }
        if (engine::GameObject* m = mask.Get()) {
            m->SetActive(false);
        }
    });
}

void SpreadUI::OnClickBGM() {
    AudioManager::Instance().OnClickBGM();
    AudioManager::Instance().PlayEffect("按钮");
}

void SpreadUI::OnClickEffect() {
    AudioManager::Instance().OnClickEffect();
    AudioManager::Instance().PlayEffect("按钮");
}

void SpreadUI::OnClickVoice() {
    AudioManager::Instance().OnClickVoice();
    AudioManager::Instance().PlayEffect("按钮");
}
