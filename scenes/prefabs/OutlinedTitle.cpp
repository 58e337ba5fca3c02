/*
 * Draws an outlined title by stacking 27 text copies under a label: twelve for the shadow, twelve
 * for the ink and three for the letters. Apply creates and places them once, using the label's
 * font size and rectangle at that moment, so both must be set beforehand. LateUpdate then carries
 * text, font size, alignment and alpha from the label to the copies.
 */
#include "scenes/prefabs/OutlinedTitle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

/// Copies around the centre that together make the outline's ring.
constexpr int kRingSteps = 12;

}  // namespace

OutlinedTitle& OutlinedTitle::Apply(engine::Text& label) {
    engine::GameObject& owner = label.gameObject();
    auto& title = owner.AddComponent<OutlinedTitle>();
    title.label_ = &label;
    // At font size 200, k is 2: the ring's radius becomes 20 and the shadow drops by 16.
    const float k = label.fontSize / 100;
    const engine::Vec2 size = label.rectTransform().sizeDelta();
    // Children draw over their parent in order: shadow ring, ink ring, then the bold white letters (three
    // copies side by side thicken the regular face).
    auto add = [&](const char* name, engine::Vec2 at, engine::Color color) {
        engine::RectTransform& rt = engine::CreateUIChild(owner, name);
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta(size);
        auto& copy = rt.gameObject().AddComponent<engine::Text>();
        title.layers_.push_back({&copy, color});
    };
    // Opaque here, because LateUpdate multiplies the label's alpha in; keeping it would fade the
    // ink twice.
    const engine::Color ink = label.color().WithAlpha(1);
    const struct {
        const char* name;
        float drop;
        engine::Color color;
    } rings[] = {{"影", kShadowDrop * k, kShadow}, {"描边", 0, ink}};
    for (const auto& ring : rings) {
        for (int i = 0; i < kRingSteps; ++i) {
            // Steps of 30 degrees, starting at the right.
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSteps;
            add(ring.name, {kOutline * k * std::cos(a), kOutline * k * std::sin(a) - ring.drop}, ring.color);
        }
    }
    for (const float dx : {-2.f * k, 2.f * k, 0.f}) {
        add("字", {dx, 0}, kFill);
    }
    // Gives the copies their text and colour before Apply returns.
    title.LateUpdate();
    return title;
}

void OutlinedTitle::LateUpdate() {
    const engine::Text* label = label_.Get();
    if (label == nullptr) {
        return;
    }
    const float alpha = label->color().a;
    for (const Layer& layer : layers_) {
        if (engine::Text* copy = layer.text.Get()) {
            copy->text = label->text;
            copy->fontSize = label->fontSize;
            copy->alignment = label->alignment;
            copy->SetColor(layer.color.WithAlpha(layer.color.a * alpha));
        }
    }
}
