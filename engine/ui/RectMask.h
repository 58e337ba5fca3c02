#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the drawing and the raycasts of its object and everything below it to its rect (the viewport
/// of a scroll view). Images are cut along the mask; a label shows whole while its box touches it; a
/// turned image shows whole while its bounds touch it.
class RectMask : public Component {
protected:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
