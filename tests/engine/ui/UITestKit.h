#pragma once

// A small UI test bench: an engine with its UI system, canvases and boxes in reference units, pointer
// gestures that queue input and step frames, and a render context that records what is drawn.

#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace uitest {

using engine::Vec2;

struct DrawCall {
    enum class Kind { Sprite, Fill, Text } kind = Kind::Fill;
    engine::Sprite sprite;
    engine::ScreenRect rect;
    engine::Color color;
    float rotation = 0;
    std::string text;
    float pixelSize = 0;
    engine::TextAlign align = engine::TextAlign::Left;
    bool clipped = false;  // drawn cut along `clip`
    engine::ScreenRect clip;
    float artScale = 1;  // the context's art scale when drawn
};

/// Records draw calls; knows the pixel size of the textures it was told about.
class FakeRenderContext : public engine::RenderContext {
public:
    std::vector<DrawCall> calls;
    std::map<std::string, Vec2> textureSizes;
    int sizeQueries = 0;
    float artScale_ = 1;

    void DrawSprite(const engine::Sprite& sprite, const engine::ScreenRect& dst, engine::Color tint,
                    float rotationDeg) override {
        DrawCall& c = Record(DrawCall::Kind::Sprite, dst, tint);
        c.sprite = sprite;
        c.rotation = rotationDeg;
        c.artScale = artScale_;
    }
    void SetArtScale(float s) override { artScale_ = s; }
    float artScale() const override { return artScale_; }
    void FillRect(const engine::ScreenRect& dst, engine::Color color) override {
        Record(DrawCall::Kind::Fill, dst, color);
    }
    void DrawText(std::string_view utf8, const engine::ScreenRect& box, float pixelSize, engine::Color color,
                  engine::TextAlign align) override {
        DrawCall& c = Record(DrawCall::Kind::Text, box, color);
        c.text = std::string(utf8);
        c.pixelSize = pixelSize;
        c.align = align;
    }
    void DrawTextClipped(std::string_view utf8, const engine::ScreenRect& box, float pixelSize,
                         engine::Color color, engine::TextAlign align,
                         const engine::ScreenRect& clip) override {
        DrawCall& c = Record(DrawCall::Kind::Text, box, color);
        c.text = std::string(utf8);
        c.pixelSize = pixelSize;
        c.align = align;
        c.clipped = true;
        c.clip = clip;
    }
    Vec2 SpriteSize(const engine::Sprite& sprite) override {
        ++sizeQueries;
        if (sprite.rect.w > 0) {
            return {static_cast<float>(sprite.rect.w), static_cast<float>(sprite.rect.h)};
        }
        auto it = textureSizes.find(sprite.texture);
        return it != textureSizes.end() ? it->second : Vec2{};
    }
    /// Texture names (or texts) in draw order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            out.push_back(c.kind == DrawCall::Kind::Text
                              ? c.text
                              : (c.kind == DrawCall::Kind::Fill ? "fill" : c.sprite.texture));
        }
        return out;
    }

private:
    // Filled field by field: braced temporaries with defaulted strings make GCC 12 at -O3 warn of
    // members "used uninitialized" that are not.
    DrawCall& Record(DrawCall::Kind kind, const engine::ScreenRect& rect, engine::Color color) {
        DrawCall& c = calls.emplace_back();
        c.kind = kind;
        c.rect = rect;
        c.color = color;
        return c;
    }
};

inline void ExpectRect(const engine::ScreenRect& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.w, w, tol);
    EXPECT_NEAR(r.h, h, tol);
}

class UIFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UISystem ui{engine};

    engine::Canvas& MakeCanvas(const std::string& name, int sortOrder = 0, Vec2 reference = {1920, 1080},
                               float match = 0) {
        engine::GameObject& obj = engine.CreateObject(name);
        auto& scaler = obj.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = reference;
        scaler.matchWidthOrHeight = match;
        auto& canvas = obj.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    /// A centre-anchored box: `pos` is its centre relative to the parent's pivot, in reference units.
    static engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, Vec2 pos,
                                      Vec2 size) {
        engine::RectTransform& rt = engine::CreateUIChild(parent, name);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    static engine::RectTransform& Box(engine::Component& parent, const std::string& name, Vec2 pos,
                                      Vec2 size) {
        return Box(parent.gameObject(), name, pos, size);
    }
    /// A box with an image whose texture is named after the object.
    static engine::Image& ImageBox(engine::Component& parent, const std::string& name, Vec2 pos, Vec2 size) {
        engine::RectTransform& rt = Box(parent, name, pos, size);
        auto& image = rt.gameObject().AddComponent<engine::Image>();
        image.sprite.texture = name;
        return image;
    }

    void Frame() { engine.Step(1.0 / 60); }
    void Down(Vec2 p) {
        engine.input().QueuePointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        engine.input().QueuePointerMove(p);
        Frame();
    }
    void Up(Vec2 p) {
        engine.input().QueuePointerUp(p);
        Frame();
    }
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, releases there.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Move(from + (to - from) * t);
        }
        Up(to);
    }
    std::string HitName(Vec2 p) const {
        engine::Graphic* g = ui.Raycast(p);
        return g != nullptr ? g->gameObject().name() : "";
    }
};

}  // namespace uitest
