#pragma once

#include "engine/anim/FigureSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::test {

/// The test assets: data/Figures/Sample.json is the figure "Figures/Sample".
inline std::filesystem::path AnimDataDir() {
    return std::filesystem::path(__FILE__).parent_path() / "data";
}

inline EngineConfig AnimConfig(std::filesystem::path assetDir = AnimDataDir()) {
    EngineConfig config;
    config.assetDir = std::move(assetDir);
    return config;
}

/// An engine over the test assets with its figure system, stepped by hand in frames of 1/60 s.
class AnimTest : public ::testing::Test {
protected:
    Engine engine{AnimConfig()};
    FigureSystem system{engine};

    SkeletonFigure& MakeFigure(std::string objectName = "figure", std::string resource = "Figures/Sample") {
        return engine.CreateObject(std::move(objectName)).AddComponent<SkeletonFigure>(std::move(resource));
    }
    /// Steps frames until `done` holds; returns the frame number it held on, or -1 after `limit` frames.
    template <class Pred>
    long long StepUntil(Pred done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            engine.Step(1.0 / 60);
            if (done()) {
                return engine.time().frameCount;
            }
        }
        return -1;
    }
};

/// What a part shows, read back from its object: local transform and renderer state.
struct PartView {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    Color tint;
    bool shown;
    std::string texture;
};

inline PartView ViewPart(const SkeletonFigure& figure, const std::string& part) {
    GameObject* g = figure.PartObject(part);
    EXPECT_NE(g, nullptr) << part;
    if (g == nullptr) {
        return {};
    }
    auto* r = g->GetComponent<SpriteRenderer>();
    EXPECT_NE(r, nullptr) << part;
    const Transform& t = g->transform();
    return {t.localPosition(), t.localEulerAngles(), t.localScale(),
            r->tint,           r->enabled(),         r->sprite.texture};
}

inline void ExpectSameView(const PartView& a, const PartView& b, const std::string& what) {
    constexpr float kTol = 1e-4f;
    EXPECT_NEAR(a.position.x, b.position.x, kTol) << what;
    EXPECT_NEAR(a.position.y, b.position.y, kTol) << what;
    EXPECT_NEAR(a.euler.z, b.euler.z, 1e-2f) << what;
    EXPECT_NEAR(a.scale.x, b.scale.x, kTol) << what;
    EXPECT_NEAR(a.scale.y, b.scale.y, kTol) << what;
    EXPECT_NEAR(a.tint.a, b.tint.a, kTol) << what;
    EXPECT_EQ(a.shown, b.shown) << what;
    EXPECT_EQ(a.texture, b.texture) << what;
}

}  // namespace engine::test
