#include "game/levels/colourblock/ColorBlockTarget.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/MessageCenter.h"

void ColorBlockTarget::Start() {
    if (engine::GameObject* first = gameObject().child(0)) {
        db = first->GetComponent<engine::SkeletonFigure>();
    }
    MessageCenter::AddMsgListener(MsgKeys::OnDBPlayTar,
                                  DelMessageDelivery::Bind<&ColorBlockTarget::OnDBPlay>(this));
    listening_ = true;
}

void ColorBlockTarget::OnDBPlay(const MessageEntity* msg) {
    const float* y = msg != nullptr ? msg->Get<float>(0) : nullptr;
    // A hidden level's germs may lie at the same y as the row that broke.
    if (y == nullptr || breaking_ || !gameObject().activeInHierarchy()) {
        return;
    }
    // Every germ of the row shares one local y under one column, so their world y are equal exactly.
    if (transform().position().y != *y) {
        return;
    }
    breaking_ = true;
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        // Out of the world at once: a second physics step of this frame must not touch it again.
        box->SetEnabled(false);
        engine().Destroy(*box);
    }
    engine::SkeletonFigure* figure = db.Get();
    if (figure == nullptr || !figure->Play("Break", 1)) {
        OnDel();
        return;
    }
    completeListener_ =
        figure->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { OnDel(); });
}

void ColorBlockTarget::OnDel() {
    StopListening();
    engine().Destroy(gameObject());
}

void ColorBlockTarget::OnDestroy() {
    StopListening();
}

void ColorBlockTarget::StopListening() {
    if (listening_) {
        listening_ = false;
        MessageCenter::RemoveMsgListener(MsgKeys::OnDBPlayTar,
                                         DelMessageDelivery::Bind<&ColorBlockTarget::OnDBPlay>(this));
    }
    if (completeListener_ != 0) {
        if (engine::SkeletonFigure* figure = db.Get()) {
            figure->RemoveCompleteListener(completeListener_);
        }
        completeListener_ = 0;
    }
}
