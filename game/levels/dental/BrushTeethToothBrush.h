#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener2D.h"

namespace engine {
class SkeletonFigure;
}

/// The toothbrush of the tooth-brushing level, step 3. The child brushes by holding a finger down
/// anywhere and moving it; the stroke drawer (`DrawMask`) moves the brush along the current column at the
/// finger's height. Each time the brush begins to touch a stain marker ("Blotpoint") it counts; six
/// contacts finish a column, and after the sixth column "Step4" is announced. After that announcement the
/// cup comes out and the brush goes away.
class BrushTeethToothBrush : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kColumns = 6;
    static constexpr int kContactsPerColumn = 6;
    /// Progress bar gain per counted contact.
    static constexpr float kMaskStep = 0.027f;
    /// Height of the click mark above the tool's origin, world units.
    static constexpr float kHintHeight = 2.0f;

    /// Stain contacts in the current column, 0 to 5.
    int _blotcount = 0;
    /// Columns finished, 0 to 6.
    int _pointcount = 0;
    /// Stain contacts are counted.
    bool _blotbool = true;
    /// The figure of the child "牙刷" ("Brush", "Static").
    engine::Weak<engine::SkeletonFigure> _toothbrushDB;
    /// Editor-set: one marker per column; only their world x is used.
    std::array<engine::Weak<engine::GameObject>, kColumns> _points;
    /// Editor-set: the cup, inactive until step 4.
    engine::Weak<engine::GameObject> _mouthwash;
    /// Brushing progress shown on the bar.
    float mask = 0;
    /// Waiting for the "Step4" announcement to end.
    bool _stepdiagram = false;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void SendColumn() const;
    void SetBrushing(bool on);
};
