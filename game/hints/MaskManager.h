#pragma once

#include "engine/tween/TweenHandle.h"
#include "game/core/Singleton.h"

/// The progress bar's moving mask: sits inside the bar that frames it and slides along the bar's x axis,
/// three world units for a whole step. Reach it through `MaskManager::Instance()`.
class MaskManager : public Singleton<MaskManager> {
public:
    static constexpr const char* kName = "MaskManager";

    /// World units of local x for progress 1.
    static constexpr float kLength = 3.0f;

    /// Shows progress `v` (0 to 1 in practice): the mask goes to local x = 3v, at once up to x 0.8 and in a
    /// 0.6 s move beyond (each call starts a new move toward the newest value). `v` of 10 or more is ignored.
    void MaskMove(float v);
    /// Removes the whole bar (the mask's parent, and the mask with it).
    void Destroy();

protected:
    void Awake() override;

private:
    engine::TweenHandle _tweener;
};
