#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PointerListener2D.h"

namespace engine {
class AudioSource;
class SkeletonFigure;
}  // namespace engine

/// The toothpaste tube of the tooth-brushing level, step 1. After the "Step1" announcement and the voice
/// line, the closed tube shows itself and gives way to the tube that opens its lid; from then on the child
/// holds the tube and the paste comes out for as long as the finger stays down. Above 0.35 of the amount
/// the OK button slides in, and a release over the tube ends squeezing.
///
/// The squeeze sound "移动" loops while the finger is down on the tube: one loop per tube, stopped when the
/// finger lifts (over the tube or not), when the OK button is pressed and when the tube goes.
class BrushTeethToothPaste : public engine::Component, public engine::PointerListener2D {
public:
    static constexpr const char* kSqueezeSound = "移动";
    /// Local x of `_mask` for the whole amount.
    static constexpr float kFullMaskX = 4.5f;
    /// Amount above which the OK button comes and a release ends squeezing.
    static constexpr float kEnough = 0.35f;
    /// World x the OK button slides to, in seconds.
    static constexpr float kOkX = 7.0f;
    static constexpr float kOkSeconds = 0.5f;

    /// Editor-set: the marker whose local x measures the amount; it moves right one world unit per second
    /// of squeezing.
    engine::Weak<engine::GameObject> _mask;
    /// Editor-set: the closed tube shown first ("Idle"; its parts 0 and 8 fade in), destroyed when done.
    engine::Weak<engine::SkeletonFigure> _toothpasteDb;
    /// Editor-set: the tube that is squeezed ("OpenLid", "SueezeToothpaste").
    engine::Weak<engine::SkeletonFigure> _toothpasteDB;
    /// Editor-set: paste blobs shown above 0.25, 0.55 and 0.85 of the amount.
    std::array<engine::Weak<engine::GameObject>, 3> _beans;
    /// Editor-set: the OK button.
    engine::Weak<engine::GameObject> _OKbtn;

    /// Squeezing is allowed: the lid is open and step 1 is not finished.
    bool _whetherbool = false;
    /// A squeeze has begun with a press on the tube.
    bool _bool = false;
    /// Squeeze progress, 0 to 1.
    float percentage = 0;

    /// Stops this tube's squeeze sound, if it plays.
    void StopSqueezeSound();
    bool SqueezeSoundPlaying() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnMouseUpAsButton() override;

private:
    void ClosedTubeDone();
    void DropListener(engine::SkeletonFigure* figure);

    int listener_ = 0;
    engine::Weak<engine::SkeletonFigure> listened_;
    engine::Weak<engine::AudioSource> squeezeSound_;
};
