/*
 * Stateless helpers pass the dentist tools' requests on to the hint, progress, message and audio
 * services. Several come in pairs that the calling tool must balance itself: a hint it shows has
 * to be removed from the same object, and a loop it starts has to be stopped under the same effect
 * name.
 */
#include "game/levels/dental/DentalGamesTools.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/hints/MaskManager.h"
#include "game/hints/ToolClickHint.h"

namespace dentaltools {

void ShowClickHint(engine::GameObject& obj) {
    ToolClickHint::Show(obj, kClickHintHeight);
}

void DestroyClickHint(engine::GameObject& obj) {
    ToolClickHint::Remove(obj);
}

void SwitchHeldColliders(engine::GameObject& tool, bool held) {
    // Each collider is looked up on its own, so a tool with just one of them still has that one
    // switched.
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
