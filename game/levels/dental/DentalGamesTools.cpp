#include "game/levels/dental/DentalGamesTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/hints/MaskManager.h"
#include "game/hints/Tips_Touch.h"

namespace dentaltools {

void ShowClickHint(engine::GameObject& obj) {
    Tips_Touch::Instance().ShowChildObjectClick(obj, kClickHintHeight);
}

void DestroyClickHint(engine::GameObject& obj) {
    for (size_t i = 0; i < obj.childCount(); ++i) {
        engine::GameObject* c = obj.child(i);
        if (c != nullptr && c->name() == "提示" && !c->IsDestroying()) {
            obj.engine().Destroy(*c);
            return;
        }
    }
}

void SwitchHeldColliders(engine::GameObject& tool, bool held) {
    if (auto* box = tool.GetComponent<engine::BoxCollider2D>()) {
        box->SetEnabled(!held);
    }
    if (auto* circle = tool.GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(held);
    }
}

void MaskMove(float v) {
    MaskManager::Instance().MaskMove(v);
}

void SendToothFill() {
    MessageCenter::DispatchMessage(MsgKeys::OnAddToothFill, nullptr);
}

void PlayLoop(const char* effect) {
    AudioManager::Instance().PlayEffect(effect, true);
}

void StopLoop(const char* effect) {
    // A tool hidden while the scene unloads must not make a sound service of its own.
    if (AudioManager::exists()) {
        AudioManager::Instance().StopEffect(effect);
    }
}

}  // namespace dentaltools
