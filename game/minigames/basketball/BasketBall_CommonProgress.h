#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

/// A progress bar that grows by cropping its picture: a UI image cropped in width from the left (`IsUI`), or
/// a scene sprite cropped in height from the bottom. The shown value runs up towards the target at `Speed`
/// units a second and never shrinks, except through `ResetProgress`.
class BasketBall_CommonProgress : public engine::Component {
public:
    /// The bar of the current scene, set on creation.
    static inline engine::Weak<BasketBall_CommonProgress> Instance;

    // Editor-set.
    bool IsUI = true;
    float Speed = 5;        // progress units per second
    float MaxProgress = 1;  // the value that fills the bar
    engine::Weak<engine::Image> _img;
    engine::Weak<engine::SpriteRenderer> _sr;

    void SetProgress(float p) { _targetProgress = p; }
    void ResetProgress();

    float targetProgress() const { return _targetProgress; }
    float curProgress() const { return _curProgress; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Redraw();

    float _targetProgress = 0;
    float _curProgress = 0;
    std::string _texture;       // the whole picture the crops are cut from
    engine::Vec2 _textureSize;  // its pixels
};
