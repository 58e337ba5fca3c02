#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace tweentest {

/// A colourable component, standing in for sprites, images and text.
class Swatch : public engine::Component, public engine::Colorable {
public:
    engine::Color value = engine::Color::White();
    int writes = 0;
    engine::Color color() const override { return value; }
    void SetColor(engine::Color c) override {
        value = c;
        ++writes;
    }
};

/// An engine, its tween manager and one object at the origin, stepped by hand at 60 frames a second.
class TweenFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::TweenManager tweens{engine};
    engine::GameObject& obj = engine.CreateObject("thing");
    engine::Transform& tr = obj.transform();

    void Frames(int n) { engine.StepFrames(n); }
    float X() const { return tr.localPosition().x; }
};

}  // namespace tweentest
