/*
 * Draws text through one overlay pass and judges it by the pixels it leaves. The pass registered
 * in SetUp reads the fixture's fields when it runs, so a test changes a field, renders again and
 * calls Measure for the new ink. Clipping, wrapping, alignment, colour and the reuse of rasterised
 * labels are checked that way, and MeasureText is compared with what is really drawn. Tests on the
 * fixture are skipped where the renderer has no font; the last test builds its own engine to try
 * an unusable font setting.
 */
#include "engine/render/OverlayPasses.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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
        // The lambda holds this fixture's address, so TearDown must remove the pass before the
        // fields it reads are gone.
        pass_ = Overlays(engine_).Add(0, [this](engine::RenderContext& ctx) {
            if (clip_) {
                ctx.DrawTextClipped(text_, box_, size_, colour_, align_, *clip_);
            } else {
                ctx.DrawText(text_, box_, size_, colour_, align_);
            }
        });
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when no pass was added and pass_ is still 0.
        if (pass_ != 0) {
            Overlays(engine_).Remove(pass_);
        }
    }

    // Bounding box of the ink, both ends included. With no ink the minimums stay huge and the
    // maximums at -1, so check pixels before using the box.
    struct Ink {
        int pixels = 0;
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    Ink Measure() {
        Ink ink;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The threshold ignores the faint edge pixels of smoothed glyphs. Text without
                // enough red, such as pure green, would not be counted.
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
    std::optional<ScreenRect> clip_;
    int pass_ = 0;
};

TEST_F(RenderTextTest, DrawsChineseAndEnglishCentredInTheBox) {
    renderer_->RenderNow();
    const Ink ink = Measure();
    EXPECT_GT(ink.pixels, 100);
    // The box's centre is (100, 50). Glyph shapes are not symmetrical, hence the margin of 6
    // pixels.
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
    // At size 16 ten characters need roughly 160 pixels: one line in a box of 200, but at least
    // two in one of 80. The line step is larger than the ink of one line, so two lines already
    // measure more than twice as tall.
    EXPECT_GT(narrow.maxY - narrow.minY, 2 * (wide.maxY - wide.minY));
    // The box spans x 60 to 140; glyph edges may stick out by a pixel or two.
    EXPECT_GE(narrow.minX, 58);
    EXPECT_LE(narrow.maxX, 141);
}

TEST_F(RenderTextTest, ALabelDrawnEveryFrameIsRasterisedOnceWhateverItsColour) {
    renderer_->SetDrawEveryFrame(true);
    engine_.StepFrames(1);
    // The counter runs on from frame to frame, so the later checks compare against this value and
    // not against zero.
    const long long first = renderer_->stats().textRasterised;
    for (int i = 0; i < 10; ++i) {
        // Green climbs from 0 to 0.9 and alpha falls from 1 to 0.55. Colour and fade must
        // therefore be applied to the kept raster, not be part of what identifies it.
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

// A scrolled page: its text is cut along the mask's edges, glyphs included, and shows whole inside.
TEST_F(RenderTextTest, ClippedTextShowsOnlyInsideItsClip) {
    text_ = "刷牙刷牙 Teeth\n刷牙刷牙 Teeth\n刷牙刷牙 Teeth";
    size_ = 20;
    renderer_->RenderNow();
    const Ink whole = Measure();
    // Makes sure there really are several lines, since a single one would make the band cases
    // below meaningless.
    ASSERT_GT(whole.maxY - whole.minY, 40);
    struct Case {
        ScreenRect clip;
    };
    const Case cases[] = {
        {{0, 40, 200, 20}},   // a band through the middle line
        {{50, 0, 100, 100}},  // the left and right ends cut off
        {{0, 55, 200, 45}},   // the top lines only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip.x << "," << c.clip.y << " " << c.clip.w << "x" << c.clip.h);
        clip_ = c.clip;
        renderer_->RenderNow();
        const Ink ink = Measure();
        ASSERT_GT(ink.pixels, 0);
        EXPECT_GE(ink.minX, c.clip.x);
        // The clip's far edges are exclusive: a band at y 40 with height 20 may ink rows 40 to 59.
        EXPECT_LT(ink.maxX, c.clip.x + c.clip.w);
        EXPECT_GE(ink.minY, c.clip.y);
        EXPECT_LT(ink.maxY, c.clip.y + c.clip.h);
    }
    clip_ = ScreenRect{0, 0, 200, 100};
    renderer_->RenderNow();
    EXPECT_EQ(Measure().pixels, whole.pixels) << "a clip around the whole text changes nothing";
    clip_ = ScreenRect{300, 0, 50, 50};
    renderer_->RenderNow();
    EXPECT_EQ(Measure().pixels, 0);
}

TEST_F(RenderTextTest, MeasuredTextLaysOutAsItIsDrawn) {
    const std::string line = "刷牙刷牙刷牙刷牙刷牙刷牙";
    // A width of 0 means no wrapping.
    const engine::TextMetrics one = renderer_->MeasureText(line, 20, 0);
    EXPECT_EQ(one.lines, 1);
    EXPECT_GT(one.lineHeight, 20);
    EXPECT_FLOAT_EQ(one.size.y, one.lineHeight);
    // Wrapped at its own width it stays one line, and a line break after it adds no blank line.
    EXPECT_EQ(renderer_->MeasureText(line, 20, one.size.x).lines, 1);
    // The first line fills the width exactly, so a wrap and the explicit break meet at one place
    // and must count as one: two lines, not three.
    EXPECT_EQ(renderer_->MeasureText(line + "\n游戏", 20, one.size.x).lines, 2);
    // The extra pixel leaves room for six of the twelve characters even when half the width is not
    // a whole number.
    const engine::TextMetrics half = renderer_->MeasureText(line, 20, one.size.x / 2 + 1);
    EXPECT_EQ(half.lines, 2);
    EXPECT_FLOAT_EQ(half.size.y, 2 * half.lineHeight);
    EXPECT_LE(half.size.x, one.size.x / 2 + 1);
    // An empty line between two breaks does count.
    EXPECT_EQ(renderer_->MeasureText("a\n\nb", 20, 0).lines, 3);

    // Drawn in a box as tall as measured, from the box's foot, its lines fill the box.
    text_ = line;
    size_ = 16;
    const engine::TextMetrics m = renderer_->MeasureText(text_, size_, 80);
    ASSERT_GE(m.lines, 2);
    box_ = {60, 0, 80, m.size.y};
    renderer_->RenderNow();
    const Ink ink = Measure();
    EXPECT_GE(ink.minY, 0);
    EXPECT_LE(ink.maxY, m.size.y);
    // Ink has to reach from the first line into the last, so it spans more than the steps between
    // them.
    EXPECT_GT(ink.maxY - ink.minY, (m.lines - 1) * m.lineHeight);
}

TEST(RenderFontTest, AnUnusableFontOverrideFallsBackToTheKnownFonts) {
    TempAssets assets;
    const fs::path bogus = assets.dir() / "not-a-font.ttf";
    { std::ofstream(bogus) << "nothing here"; }
    ::setenv("HT_FONT", bogus.c_str(), 1);
    // Capturing starts before the renderer is made because the font is chosen, and reported,
    // during its creation.
    engine::LogCapture log;
    {
        engine::Engine e(ConfigFor(assets.dir()));
        auto r = engine::Renderer::CreateHeadless(e);
        ASSERT_NE(r, nullptr);
        // Machines differ in their fonts, so both outcomes are accepted as long as the matching
        // message is logged.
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
