#include "UITestKit.h"

#include "engine/render/OverlayPasses.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RuledLines.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace {

using engine::ScreenRect;
using engine::Vec2;
using uitest::DrawCall;

// Text measured as one line per line break, 1.5 times the font size apart, as wide as its box.
engine::TextMetrics Lines(std::string_view text, float px, float wrap) {
    // One more than the number of line breaks, so empty text still counts as one line. At size 20,
    // three lines give a height of 3 * 30 = 90.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {{wrap, px * 1.5f * static_cast<float>(lines)}, px * 1.5f, lines};
}

std::string Paragraphs(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        // The break goes before each line but the first; one at the end would be measured as an
        // extra, empty line.
        s += fmt::format("{}line {}", i > 1 ? "\n" : "", i);
    }
    return s;
}

// Touching edges count as inside, with a small allowance for rounding.
bool Inside(const ScreenRect& r, const ScreenRect& outer) {
    const float e = 0.01f;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.w <= outer.x + outer.w + e &&
           r.y + r.h <= outer.y + outer.h + e;
}

// An agreement page: a 400 x 300 masked viewport at the screen's centre (760..1160 x 390..690) scrolling
// a content hung from its top, with the text, its rules and a size fitter; a scroll bar beside it.
class ScrollTextTest : public uitest::UIFixture {
protected:
    ScrollTextTest() {
        // Set before the first frame, because the size fitter needs the text's height by then.
        ui.SetTextMeasureSource(Lines);
        engine::Canvas& canvas = MakeCanvas("Canvas");
        view = &Box(canvas, "Viewport", {0, 0}, {400, 300});
        // Fully transparent, and the tests count just those fills whose alpha is above 0, so the
        // viewport is never taken for a rule.
        view->gameObject().AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        view->gameObject().AddComponent<engine::RectMask>();
        content = &engine::CreateUIChild(view->gameObject(), "Content");
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The width follows the viewport through the stretched anchors, and the height of 0 is
        // replaced by the size fitter.
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        rules = &content->gameObject().AddComponent<engine::RuledLines>();
        text = &content->gameObject().AddComponent<engine::Text>(Paragraphs(20));
        text->fontSize = 20;  // lines 30 apart: 20 lines are 600 tall
        content->gameObject().AddComponent<engine::ContentSizeFitter>();
        scroll = &view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        engine::RectTransform& track = Box(canvas, "Scrollbar", {220, 0}, {20, 300});
        track.gameObject().AddComponent<engine::Image>().sprite.texture = "track";
        handle = &engine::CreateUIChild(track.gameObject(), "Handle");
        handle->SetSizeDelta({20, 60});
        auto& bar = track.gameObject().AddComponent<engine::Scrollbar>();
        bar.scrollRect = scroll;
        bar.handle = handle;
        // Lets the fitter size the content and the bar place its handle before a test reads
        // either.
        Frame();
    }
    // The result refers to the context's own list, which the next call clears and fills again;
    // copy it to keep it.
    const std::vector<DrawCall>& Draw() {
        ctx.calls.clear();
        Overlays(engine).DrawAll(ctx);
        return ctx.calls;
    }
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            Frame();
        }
    }

    uitest::FakeRenderContext ctx;
    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* handle = nullptr;
    engine::RuledLines* rules = nullptr;
    engine::Text* text = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTextTest, TheContentIsAsTallAsItsTextAndScrollsToItsLastLine) {
    EXPECT_FLOAT_EQ(content->rect().h, 600);
    const ScreenRect v = view->ScreenRect();
    EXPECT_NEAR(content->ScreenRect().y + content->ScreenRect().h, v.y + v.h, 0.01f) << "hung from the top";
    EXPECT_NEAR(handle->ScreenRect().y + handle->ScreenRect().h, 690, 0.01f)
        << "the handle starts at the top";

    // A long flick up: the content stops with its last line at the foot of the page.
    Drag({960, 400}, {960, 900}, 10);
    Settle();
    EXPECT_NEAR(content->ScreenRect().y, v.y, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 0.01f);
    EXPECT_NEAR(handle->ScreenRect().y, 390, 0.5f) << "the handle ends at the foot";

    // The text grows: so does the content, and the view can go further.
    text->text = Paragraphs(30);
    Frame();
    EXPECT_FLOAT_EQ(content->rect().h, 900);
}

TEST_F(ScrollTextTest, NothingOfTheTextOrItsRulesShowsOutsideThePage) {
    Drag({960, 400}, {960, 550}, 5);  // part way: lines cut at both edges
    Settle();
    const ScreenRect v = view->ScreenRect();
    const auto& calls = Draw();
    int rulesDrawn = 0;
    bool textSeen = false;
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Kind::Text) {
            textSeen = true;
            ASSERT_TRUE(c.clipped) << "the text reaches past the page, so it is cut along it";
            EXPECT_TRUE(Inside(c.clip, v));
        } else if (c.kind == DrawCall::Kind::Fill && c.color.a > 0) {
            EXPECT_TRUE(Inside(c.rect, v)) << c.rect.y;
            ++rulesDrawn;
        }
    }
    EXPECT_TRUE(textSeen);
    // Ten lines show on the page, the first and last cut; a rule cut at an edge shows its part.
    EXPECT_GE(rulesDrawn, 10);
    // The page is 300 tall and the rules are 30 apart, so ten fit, or eleven when one is partly
    // visible at each edge.
    EXPECT_LE(rulesDrawn, 11);
}

TEST_F(ScrollTextTest, RulesRunUnderEachLineAndOnDownThePage) {
    text->text = Paragraphs(3);
    Frame();
    EXPECT_FLOAT_EQ(content->rect().h, 90);
    EXPECT_FALSE(handle->gameObject().activeSelf()) << "the whole text shows: no handle";
    rules->thickness = 2;
    std::vector<float> feet;
    for (const DrawCall& c : Draw()) {
        if (c.kind == DrawCall::Kind::Fill && c.color.a > 0) {
            // The middle of the rule is taken, so its thickness does not shift the value compared.
            feet.push_back(c.rect.y + c.rect.h / 2);
        }
    }
    // The text hangs from the page's top at 690, so the lines end at 660, 630 and 600.
    EXPECT_EQ(feet, (std::vector<float>{660, 630, 600}));
    rules->ruleBelowText = true;
    feet.clear();
    for (const DrawCall& c : Draw()) {
        if (c.kind == DrawCall::Kind::Fill && c.color.a > 0) {
            feet.push_back(c.rect.y + c.rect.h / 2);
        }
    }
    // From 660 down to 420 in steps of 30 makes nine; none is expected at 390, the foot of the
    // page itself.
    EXPECT_EQ(feet.size(), 9u) << "on down to the foot of the page, 30 apart";
    EXPECT_FLOAT_EQ(feet.back(), 420);
}

TEST_F(ScrollTextTest, ALabelInsideItsMaskIsDrawnWholeAndOneOutsideNotAtAll) {
    text->text = "short";
    Frame();
    // A copy, since the list is drawn into again further down.
    auto calls = Draw();
    // Without this count, the loop below would pass even if no text had been drawn.
    ASSERT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const DrawCall& c) { return c.kind == DrawCall::Kind::Text; }),
              1);
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Kind::Text) {
            EXPECT_FALSE(c.clipped);
        }
    }
    // Raises the 30 tall content so that its lower edge is at 1660, well above the page's top at
    // 690.
    content->SetAnchoredPosition({0, 1000});
    calls = Draw();
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(),
                             [](const DrawCall& c) { return c.kind == DrawCall::Kind::Text; }));
}

}  // namespace
