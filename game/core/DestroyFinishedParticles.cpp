/*
 * Watches one particle effect each frame and destroys its object when it stops playing or leaves
 * the view. Update compares this frame's visibility with the last, so an effect that starts off
 * screen is kept until it has been seen.
 */
#include "game/core/DestroyFinishedParticles.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

void DestroyFinishedParticles::Start() {
    _particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    if (!_particleSystem) {
        engine::Log::Warning("DestroyFinishedParticles: {} has no particle effect", name());
    }
}

void DestroyFinishedParticles::Update() {
    engine::ParticleSystem* ps = _particleSystem.Get();
    if (ps == nullptr) {
        return;
    }
    if (!ps->IsPlaying()) {
        engine().Destroy(gameObject());
        return;
    }
    const bool visible = Visible();
    if (_wasVisible && !visible) {
        engine().Destroy(gameObject());
        return;
    }
    _wasVisible = visible;
}

bool DestroyFinishedParticles::Visible() const {
    const engine::ParticleSystem* ps = _particleSystem.Get();
    engine::Camera* camera = engine::Camera::main(engine());
    if (camera == nullptr) {
        return true;
    }
    const engine::Screen& screen = engine().screen();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // Turns world sizes into pixels: at 0.01 units per pixel, one unit is 100 pixels.
    const float pixelsPerUnit = 1.0f / camera->UnitsPerPixel();
    for (const engine::Particle& p : ps->particles()) {
        const engine::Vec3 at = camera->WorldToScreenPoint(ps->ToWorld(p.position));
        const float r = p.size * 0.5f * pixelsPerUnit;
        // Each particle is tested as a square of half-width r. With r = 100, one centred at x =
        // -80 still reaches 20 and counts as visible.
        if (at.x + r >= 0 && at.x - r <= w && at.y + r >= 0 && at.y - r <= h) {
            return true;
        }
    }
    return false;
}
