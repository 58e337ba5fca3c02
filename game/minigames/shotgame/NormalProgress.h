#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

struct MessageEntity;

/// The time bar of the basket-shooting game. It starts with the first basket, drains while the child plays
/// and refills with every basket. When it runs out the game slows to 0.4: taps stop, a basket still scored
/// is a buzzer-beater and refills it, and the ball reaching the floor ends the game.
class NormalProgress : public engine::Component {
public:
    /// The bar of the current scene, set on creation.
    static inline engine::Weak<NormalProgress> Instance;

    /// Time scale of the time-up phase.
    static constexpr float kTimeUpScale = 0.4f;
    /// The ball's y at or below which it has fallen.
    static constexpr float kFallenY = -4;

    // Editor-set.
    float Speed = 5;                    // base drain, bar units per second of scaled time
    float MaxProgress = 20;             // a full bar
    engine::Weak<engine::Image> _img;   // the bar, cropped in height from its bottom
    engine::Weak<engine::Image> _mask;  // the dimming cover of time-up and pause

    /// Refills the bar and lets play go on (a basket, a continue).
    void SetProgress();
    void SetSpeed(float speed) { _speed = speed; }
    /// Shows or hides the dimming cover (the pause panel).
    void Setballrb(bool b);
    /// Redraws the bar.
    void ResetProgress();

    float curProgress() const { return _curProgress; }
    float speed() const { return _speed; }
    bool isStart() const { return _isStart; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnContinue(const MessageEntity*);
    void FadeMask(float alpha, float duration);

    float _speed = 0;
    float _targetProgress = 0;
    float _curProgress = 0.1f;
    bool _isStart = false;
    bool _iscurProgress = true;
    bool _isAudio = true;
    engine::Weak<engine::GameObject> _basketball;
    engine::Sprite _fullSprite;  // the bar's whole picture, which each redraw crops
};
