#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

namespace engine {
class SkeletonFigure;
}

/// One plaque germ of a colour-block column. The object carries the germ's box collider; its first child
/// carries the colour tag ("Block1" ... "Block5") and the germ's figure, whose first part is the picture
/// that fades while the block of the same colour touches it. When a germ of its row has faded out, every
/// germ at that world y breaks: "Break" plays once, then the germ goes.
class ColorBlockTarget : public engine::Component {
public:
    /// The germ's figure, from the first child before the first frame.
    engine::Weak<engine::SkeletonFigure> db;

    /// "OnDBPlayTar" (Value[0]: the world y of the germ that faded out). Germs of hidden levels do not
    /// answer, and a germ breaks once.
    void OnDBPlay(const MessageEntity* msg);
    /// Whether the germ has begun to break: it scores no more and takes no more contacts.
    bool breaking() const { return breaking_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDel();
    void StopListening();

    bool listening_ = false;
    bool breaking_ = false;
    int completeListener_ = 0;
};
