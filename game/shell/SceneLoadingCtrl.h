#pragma once

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <memory>

/// The loading screen: loads the scene `SceneMgr` names in the background behind a jumping character and
/// lets it activate only after 100 frames at the load's ready point.
class SceneLoadingCtrl : public engine::Component {
public:
    /// The jumping character (editor-set).
    engine::Weak<engine::SkeletonFigure> _bone;

    /// Frames to hold once the load is ready.
    static constexpr std::int32_t kHoldFrames = 100;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Loading();

    std::shared_ptr<engine::AsyncLoad> _async;
    std::int32_t _curProgress = 0;
};
