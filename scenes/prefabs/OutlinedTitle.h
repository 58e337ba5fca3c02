#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}  // namespace engine

/// A label drawn like the painted titles: bold white letters in a thick ink outline over a darker drop
/// shadow. The label itself stays the one the scene animates (its text, size and alpha); the layers are
/// copies under it that follow it every frame, so a fade or a shake of the label moves them all.
class OutlinedTitle : public engine::Component {
public:
    /// Outline and shadow, in reference units at a 100-unit font; they scale with the font.
    static constexpr float kOutline = 10;
    static constexpr float kShadowDrop = 8;
    static constexpr engine::Color kFill = engine::Color::White();
    static constexpr engine::Color kShadow = engine::Color::Rgb(0x1d, 0x35, 0x5c);

    /// Adds the layers to `label` (its own colour, made opaque, is the outline's) and the component that
    /// keeps them in step.
    static OutlinedTitle& Apply(engine::Text& label);

protected:
    void LateUpdate() override;

private:
    struct Layer {
        engine::Weak<engine::Text> text;
        engine::Color color;
    };
    engine::Weak<engine::Text> label_;
    std::vector<Layer> layers_;
};
