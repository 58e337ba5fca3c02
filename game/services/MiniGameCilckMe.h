#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

/// The mini-game hint popup: says its line, slides a finger towards the mini-game shortcuts five times
/// over and removes itself after kLifetime seconds.
class MiniGameCilckMe : public engine::Component {
public:
    /// Seconds of game time the popup stays.
    static constexpr double kLifetime = 4;
    /// Local x the finger slides to.
    static constexpr float kFingerToX = 500;

    std::string soundName = "点击这里还有好玩的游戏哦";
    engine::Weak<engine::GameObject> imageFinger;

protected:
    void Start() override;
};
