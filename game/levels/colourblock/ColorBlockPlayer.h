#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/MessageEntity.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

/// The colour block. While the finger is held (not on a button) the block slides to the lane marker
/// nearest the finger; touching a germ of its own colour fades that germ, and a germ faded out breaks its
/// row and scores. Every second row the block takes a new colour. Its colour is its tag, "Block" and a
/// number; its first child is the look of that colour.
class ColorBlockPlayer : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kLanes = 5;
    /// Alpha a touched germ loses per second.
    static constexpr float kFadePerSecond = 7;
    /// Rows cleared between two colour changes.
    static constexpr int kRowsPerColour = 2;

    /// The five lane markers; the block snaps to their x.
    std::array<engine::Weak<engine::GameObject>, kLanes> point;
    /// Prefab names of the colour looks; entry r is worn with the tag "Block" r + 1 (0..3 are drawn).
    std::vector<std::string> targetsDB;
    /// The last 0.15 s slide started.
    engine::TweenHandle tweener;
    /// Rows cleared since the last colour change.
    int blockcount = 0;
    /// World position before the first frame; the block goes back there whenever it is shown or hidden.
    engine::Vec3 self;
    /// Colour and renderer of the germ being faded.
    engine::Color color;
    engine::Weak<engine::SpriteRenderer> mesh;

    /// The x the block heads for with the pointer at world x `px` and the block at height `y`: the x of the
    /// marker strictly nearest (px, y, 0); on a tie, `px` itself.
    static float TargetX(float px, float y, std::span<const engine::Vec3> markers);
    /// The slides started towards a target `a` world units from the pointer, in order: 0.01 s when a > 1,
    /// 0.3 s when a < 0.5, then 0.15 s always.
    static std::vector<float> SlideDurations(float a);

    /// One frame of steering with the pointer at world x `px`.
    void OnMove(float px);
    /// "OnSetPlayerActive" (Value[0]: show or hide).
    void OnSetPlayerActive(const MessageEntity* msg);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ChangeColour();

    bool listening_ = false;
};
