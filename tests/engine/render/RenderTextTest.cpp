#include "engine/render/OverlayPasses.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace rendertest;
using engine::Color;
using engine::ScreenRect;
using engine::TextAlign;

/// Text drawn by an overlay pass on a 200 x 100 black screen; ink is measured on the red channel.
class RenderTextTest : public RenderFixture {
protected:
    void SetUp() override {
        if (!renderer_->hasFont()) {
            GTEST_SKIP() << "no font covering Chinese on this machine";
        }
        pass_ = Overlays(engine_).Add(
            0, [this](engine::RenderContext& ctx) { ctx.DrawText(text_, box_, size_, colour_, align_); });
    }
    void TearDown() override {
        if (pass_ != 0) {
            Overlays(engine_).Remove(pass_);
        }
    }

    struct Ink {
        int pixels = 0;
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    Ink Measure() {
        Ink ink;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (Pixel(x, y).r > 100) {
                    ++ink.pixels;
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
            }
        }
        return ink;
    }

    std::string text_ = "刷牙 Teeth";
    ScreenRect box_{0, 0, 200, 100};
    float size_ = 24;
    Color colour_ = Color::Rgb(255, 255, 255);
    TextAlign align_ = TextAlign::Center;
    int pass_ = 0;
};

TEST_F(RenderTextTest, DrawsChineseAndEnglishCentredInTheBox) {
    renderer_->RenderNow();
    const Ink ink = Measure();
    EXPECT_GT(ink.pixels, 100);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 100, 6);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 50, 6);
}

TEST_F(RenderTextTest, AlignsLeftAndRight) {
    text_ = "Hi";
    align_ = TextAlign::Left;
    renderer_->RenderNow();
    const Ink left = Measure();
    align_ = TextAlign::Right;
    renderer_->RenderNow();
    const Ink right = Measure();
    ASSERT_GT(left.pixels, 0);
    ASSERT_GT(right.pixels, 0);
    EXPECT_LT(left.minX, 10);
    EXPECT_LT(left.maxX, 60);
    EXPECT_GT(right.maxX, 190);
    EXPECT_GT(right.minX, 140);
}

TEST_F(RenderTextTest, WrapsToTheBoxWidth) {
    text_ = "刷牙刷牙刷牙刷牙刷牙";
    size_ = 16;
    renderer_->RenderNow();
    const Ink wide = Measure();
    box_ = {60, 0, 80, 100};
    renderer_->RenderNow();
    const Ink narrow = Measure();
    EXPECT_GT(narrow.maxY - narrow.minY, 2 * (wide.maxY - wide.minY));
    EXPECT_GE(narrow.minX, 58);
    EXPECT_LE(narrow.maxX, 141);
}

TEST_F(RenderTextTest, ALabelDrawnEveryFrameIsRasterisedOnceWhateverItsColour) {
    renderer_->SetDrawEveryFrame(true);
    engine_.StepFrames(1);
    const long long first = renderer_->stats().textRasterised;
    for (int i = 0; i < 10; ++i) {
        colour_ = Color{1, 0.1f * static_cast<float>(i), 0, 1 - 0.05f * static_cast<float>(i)};
        engine_.StepFrames(1);
    }
    EXPECT_EQ(renderer_->stats().textRasterised, first);
    text_ = "another label";
    engine_.StepFrames(1);
    EXPECT_EQ(renderer_->stats().textRasterised, first + 1);
}

TEST_F(RenderTextTest, TextColourAndFadeApply) {
    colour_ = Color::Rgb(255, 0, 0);
    renderer_->RenderNow();
    const Ink ink = Measure();
    ASSERT_GT(ink.pixels, 0);
    int green = 0;
    for (int y = ink.minY; y <= ink.maxY; ++y) {
        for (int x = ink.minX; x <= ink.maxX; ++x) {
            green = std::max(green, static_cast<int>(Pixel(x, y).g));
        }
    }
    EXPECT_EQ(green, 0);
    colour_.a = 0;
    renderer_->RenderNow();
    EXPECT_EQ(Measure().pixels, 0);
}

TEST(RenderFontTest, AnUnusableFontOverrideFallsBackToTheKnownFonts) {
    TempAssets assets;
    const fs::path bogus = assets.dir() / "not-a-font.ttf";
    { std::ofstream(bogus) << "nothing here"; }
    ::setenv("HT_FONT", bogus.c_str(), 1);
    engine::LogCapture log;
    {
        engine::Engine e(ConfigFor(assets.dir()));
        auto r = engine::Renderer::CreateHeadless(e);
        ASSERT_NE(r, nullptr);
        if (r->hasFont()) {
            EXPECT_NE(r->font().path, bogus);
            EXPECT_TRUE(log.Contains("font: "));
        } else {
            EXPECT_TRUE(log.Contains("no font covering Chinese found; text will not be drawn"));
        }
    }
    ::unsetenv("HT_FONT");
}

}  // namespace
