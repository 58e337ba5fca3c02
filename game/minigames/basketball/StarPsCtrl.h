#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

/// Twinkling stars: starts its effects one after another, 0.5 s apart, before its first frame.
class StarPsCtrl : public engine::Component {
public:
    static constexpr float kInterval = 0.5f;

    std::vector<engine::Weak<engine::ParticleSystem>> _psStars;  // editor-set

protected:
    void Start() override;

private:
    engine::Routine PlayStars();
};
