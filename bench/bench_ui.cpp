// A frame of UI: the event pass (raycast, hover) and the canvas draw over a screen of buttons and labels.
#include "engine/core/Engine.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// Draws nothing; counts calls so the work is not optimised away.
class NullContext : public engine::RenderContext {
public:
    // Grows over the whole run, warm-up draw included, since nothing resets it.
    long calls = 0;
    void DrawSprite(const engine::Sprite&, const engine::ScreenRect&, engine::Color, float) override {
        ++calls;
    }
    void FillRect(const engine::ScreenRect&, engine::Color) override { ++calls; }
    void DrawText(std::string_view, const engine::ScreenRect&, float, engine::Color,
                  engine::TextAlign) override {
        ++calls;
    }
    // Gives the same size whatever the sprite, so the texture names in BuildScreen need no image
    // behind them here.
    engine::Vec2 SpriteSize(const engine::Sprite&) override { return {128, 128}; }
};

// 12 x 10 buttons with a label each, and a scroll view with a filled progress bar inside.
void BuildScreen(engine::Engine& e) {
    // Order matters below: each child is created under an object that already exists, and the
    // components go on afterwards.
    engine::GameObject& root = e.CreateObject("Canvas");
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::Canvas>();
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 12; ++col) {
            engine::RectTransform& rt = engine::CreateUIChild(root, "button");
            rt.SetSizeDelta({140, 90});
            // Columns run from -880 to 880 (-880 + 160 * 11) and rows from -450 to 450 (-450 + 100
            // * 9), so the grid is centred on its anchor. With buttons of 140 x 90 this leaves
            // gaps of 20 across and 10 down, and no two buttons overlap.
            rt.SetAnchoredPosition(
                {-880.0f + 160.0f * static_cast<float>(col), -450.0f + 100.0f * static_cast<float>(row)});
            rt.gameObject().AddComponent<engine::Image>().sprite.texture = "Sprite/UI/Button/LongButtonName";
            rt.gameObject().AddComponent<engine::Button>().onClick.Add([] {});
            engine::RectTransform& label = engine::CreateUIChild(rt.gameObject(), "label");
            label.StretchToParent();
            label.gameObject().AddComponent<engine::Text>("按钮 Button");
        }
    }
    engine::RectTransform& view = engine::CreateUIChild(root, "scroll");
    view.SetSizeDelta({600, 300});
    view.gameObject().AddComponent<engine::Image>();
    view.gameObject().AddComponent<engine::RectMask>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = engine::CreateUIChild(view.gameObject(), "content");
    // Three times the height of the view (900 against 300), so part of the content lies outside
    // the mask.
    content.SetSizeDelta({600, 900});
    scroll.content = &content;
    auto& bar = engine::CreateUIChild(content.gameObject(), "bar").gameObject().AddComponent<engine::Image>();
    bar.sprite.texture = "Sprite/UI/ProgressBarFill";
    bar.fill = engine::ImageFill::Horizontal;
    bar.fillAmount = 0.4f;
}

void BM_UIFrame(benchmark::State& state) {
    engine::Engine e;
    // Declared after the engine it refers to, so it is destroyed before it.
    engine::UISystem ui(e);
    BuildScreen(e);
    NullContext ctx;
    // Two frames and one draw run before the allocation window opens, which keeps what they
    // allocate for the first time out of the count per frame.
    e.StepFrames(2);
    ui.Draw(ctx);
    float x = 0;
    bench::AllocationWindow allocations("allocs/frame");
    for (auto _ : state) {
        // Sweeps from left to right and starts over: 37, 74 and so on up to 1887, then 1924, which
        // is past 1900 and so is followed by 0. The pattern repeats every 53 frames.
        x = x > 1900 ? 0 : x + 37;
        // Queued ahead of Step, so the move is already waiting when the frame runs.
        e.input().QueuePointerMove({x, 500});  // hover changes most frames
        e.Step(1.0 / 60);
        ui.Draw(ctx);
    }
    benchmark::DoNotOptimize(ctx.calls);
    allocations.Report(state);
}
BENCHMARK(BM_UIFrame);

}  // namespace

BENCHMARK_MAIN();
