#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

/// The entrance's three mini-game buttons: each records its analytics page and goes to its game through
/// the loading screen.
class UIMiniGameMgr : public engine::Component {
public:
    engine::Weak<engine::Button> _btnGame1;  // 忍者小游戏
    engine::Weak<engine::Button> _btnGame2;  // 投篮游戏
    engine::Weak<engine::Button> _btnGame3;  // ShotGame

protected:
    void Start() override;
};
