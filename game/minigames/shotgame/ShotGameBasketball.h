#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

/// The ball of the basket-shooting game (the scene object "篮球"). Every tap kicks it up and to the side of
/// the current basket; it wraps around between the two sides; dropping it through a hoop from above scores,
/// and how it got there (clean, off the backboard, at the buzzer) decides the points.
///
/// Its children: [1] "火", the fire of a streak (`_texiao`), and [2] a one-shot effect played with every
/// special shot (made from a prefab, so that copies of it can be spawned).
class ShotGameBasketball : public engine::Component, public engine::ContactListener2D {
public:
    /// The time is up: a basket now is a buzzer-beater. Lasts for the run; the scene clears it on start.
    static inline bool _isSentryball = false;

    // Editor-set. Forces of a tap; `_ballXForce` changes sign after every basket.
    float _ballYForce = 300;
    float _ballXForce = 100;
    /// The horizontal wrap-around limits, world units.
    float _ballPosXMin = -5;
    float _ballPosXMax = 5;

    /// Taps are accepted.
    bool _isballStart = true;

    void SetIsBallStart(bool b) { _isballStart = b; }
    /// Enables or disables the box collider of the hoop last scored in, while it still exists.
    void SetBasketBoxCollider(bool b);
    /// Ends the streak's fire.
    void StopTexiao();

    float ballPosXNow() const { return _ballPosXNow; }
    bool isEmptyball() const { return _isEmptyball; }
    bool isBackboard() const { return _isBackboard; }
    int texiaoindex() const { return _texiaoindex; }
    engine::ParticleSystem* texiao() const { return _texiao.Get(); }

    /// Seconds of scaled time before a scored basket slides out, and how long it slides.
    static constexpr float kBasketLeaveDelay = 0.5f;
    static constexpr float kBasketLeaveTime = 0.2f;

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SpecialShot(const char* name, int bannerIndex);
    void TouchBasket(engine::GameObject& basket);
    void AddTexiaoIndex();
    /// Time scale 1 and the camera back to its size after a zoom.
    void RestoreZoom();

    float _ballPosXNow = 0;
    engine::Weak<engine::Rigidbody2D> _ballrb;
    bool _isBackboard = false;
    bool _isEmptyball = true;
    engine::Weak<engine::GameObject> _Basket;
    engine::Weak<engine::ParticleSystem> _texiao;
    int _texiaoindex = 0;
};
