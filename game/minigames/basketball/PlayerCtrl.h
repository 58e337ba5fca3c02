#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

namespace engine {
class SkeletonFigure;
}  // namespace engine

/// The shooter: plays "Idle", "YuBei" (ready) and "JumpShot" as the ball's "PlayerAnim" cues say, each
/// name followed by the level's suffix ("", "2" or "3": the shooter holds that level's ball).
class PlayerCtrl : public engine::Component {
public:
    /// Sets the suffix of the animation names (before the first frame, by the level set-up).
    void SetPlayAnimAdd(std::string suffix) { _animAdd = std::move(suffix); }
    const std::string& animAdd() const { return _animAdd; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPlayerAnim(const MessageEntity* msg);
    void OnBoneAnimFinish(const std::string& animation);

    std::string _animAdd;
    engine::Weak<engine::SkeletonFigure> _bone;
    int _listener = 0;
};
