/*
 * Carries a good tooth by drag until it comes near its socket, then parents it there and settles
 * it with tweens. The click hint follows the work: on the tooth at first, on the socket from press
 * to release. Clearing IsCanMove when the tooth is set keeps the later steps of that drag from
 * setting and counting it again.
 */
#include "game/levels/dental/DentalGamesNiceTeeth.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/levels/dental/DentalGamesTools.h"

void DentalGamesNiceTeeth::OnEnable() {
    dentaltools::ShowClickHint(gameObject());
    if (engine::GameObject* socket = _teethpoint.Get()) {
        dentaltools::DestroyClickHint(*socket);
    }
}

void DentalGamesNiceTeeth::OnMouseDown() {
    if (engine::GameObject* socket = _teethpoint.Get()) {
        dentaltools::ShowClickHint(*socket);
    }
    engine::Log::Info("拿起好牙");
    dentaltools::DestroyClickHint(gameObject());
}

void DentalGamesNiceTeeth::OnMouseDrag() {
    MoveItemBase::OnMouseDrag();
    engine::GameObject* socket = _teethpoint.Get();
    if (!IsCanMove || socket == nullptr ||
        engine::Vec3::Distance(transform().position(), socket->transform().position()) >= kSetDistance) {
        return;
    }
    engine::Log::Info("开始装牙");
    AudioManager::Instance().PlayEffect("点击音效1");
    IsCanMove = false;
    // Parented before the tween starts, since kSetLocal is a position in the socket's space.
    gameObject().SetParent(socket);
    // The grow tween of this drag step would fight the settling.
    Tweener.Kill();
    tweener = engine::Tweens::LocalMove(transform(), kSetLocal, kSetSeconds);
    engine::Tweens::Scale(transform(), 1.0f, kSetSeconds);
    // Sent at once, without waiting for the settling to finish.
    dentaltools::SendToothFill();
}

void DentalGamesNiceTeeth::OnMouseUp() {
    StartPos.x = kTrayX;
    MoveItemBase::OnMouseUp();
    // The socket's hint goes at each release, whether or not the tooth was set.
    if (engine::GameObject* socket = _teethpoint.Get()) {
        dentaltools::DestroyClickHint(*socket);
    }
}

void DentalGamesNiceTeeth::OnMouseUpAsButton() {
    engine::Log::Info("放开好牙");
}
