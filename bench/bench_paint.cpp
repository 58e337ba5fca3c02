// Cost of a frame of brushing with a fast stroke: the stroke drawer lays N stamps a frame along a column
// (the pointer sweeps the teeth's band each frame, one stamp a pixel) and the headless software renderer
// draws every frame at 1920 x 1080.
//
//   BM_StrokeOnPaintLayer/N   the level's way: the stamps paint into the paint layer over the teeth (60 px a
//                             unit) and never draw in the main view; the stains and the foam show through
//                             two views of the layer.
//   BM_StrokeAsSprites/N      the same stamps drawn as plain sprites in the main view (no layer, no views):
//                             what showing the stroke would cost without a layer, for one frame only.
//   BM_PaintOnly/N            the layer's own work for N stamps: rasterising them into the bitmap.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Subsystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/PaintLayer.h"
#include "engine/render/PaintLayerView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/MessageCenter.h"
#include "game/levels/dental/DrawMask.h"
#include "scenes/SceneKit.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kStamp = "BenchStamp";
// The teeth's band on the screen: the level's paint area, 9 x 2.8 units around (-1.2, -0.3).
constexpr float kBandLow = 356;
constexpr float kBandHigh = 659;
constexpr float kColumnX = -3.45f;

struct Brushing {
    engine::Engine engine{Config()};
    engine::Subsystems sys{engine};
    std::unique_ptr<engine::Renderer> renderer;
    DrawMask* draw = nullptr;
    engine::PaintLayer* paint = nullptr;
    float y = kBandLow;
    int stamps = 0;

    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.assetDir = HT_SOURCE_ASSET_DIR;
        return c;
    }

    Brushing(int stampsPerFrame, bool onLayer) : stamps(stampsPerFrame) {
        MessageCenter::ClearMsgListener();
        engine.RegisterPrefab(kStamp, [onLayer](GameObject& root) {
            root.SetLayer(onLayer ? engine::PaintLayer::kDefaultLayer : 0);
            // As big as the level's stamp: the radius here is one pixel, and the radius is also the scale.
            root.AddComponent<engine::SpriteRenderer>(engine::Sprite{"Sprite/BrushTeeth/画笔印"}).size = {
                1.4f, 1.1f};
        });
        engine.RegisterScene("Bench", [](engine::Scene& s) { AddMainCamera(s); });
        engine.LoadSceneNow("Bench");
        GameObject& holder = engine.CreateObject("画笔相机");
        holder.transform().SetPosition({-1.2f, -0.3f, 0});
        if (onLayer) {
            paint = &holder.AddComponent<engine::PaintLayer>();
            paint->size = {9.0f, 2.8f};
            paint->pixelsPerUnit = 60;
            const struct {
                const char* picture;
                engine::PaintViewMode mode;
            } views[] = {{"Sprite/BrushTeeth/牙渍", engine::PaintViewMode::Hide},
                         {"Sprite/BrushTeeth/泡沫", engine::PaintViewMode::Show}};
            for (const auto& v : views) {
                auto& view = engine.CreateObject("view").AddComponent<engine::PaintLayerView>();
                view.layer = paint;
                view.mode = v.mode;
                view.sprite = engine::Sprite{v.picture};
            }
        }
        GameObject* model = engine.Instantiate(kStamp, &holder);
        model->SetActive(false);
        GameObject& brush = engine.CreateObject("牙刷");
        draw = &holder.AddComponent<DrawMask>();
        draw->radius = 1;
        draw->brush = model;
        draw->objHandler = &brush;
        renderer = engine::Renderer::CreateHeadless(engine);
        renderer->SetDrawEveryFrame(true);
        engine.Step(1.0 / 60);
        const MessageEntity column(std::nullopt, {kColumnX});
        MessageCenter::DispatchMessage(MsgKeys::OnToothBrushDrawMask, column);
        engine.input().QueuePointerDown({960, y});
        engine.Step(1.0 / 60);
        engine.input().QueuePointerMove({960, y});
        engine.Step(1.0 / 60);
    }
    ~Brushing() {
        renderer.reset();
        MessageCenter::ClearMsgListener();
    }

    /// One frame of the stroke: `stamps` pixels up or down the band, one stamp a pixel.
    void Frame() {
        const float step = static_cast<float>(stamps - 1);
        y = y + step > kBandHigh ? kBandLow : y + step;
        engine.input().QueuePointerMove({960, y});
        engine.Step(1.0 / 60);
    }
};

void Run(benchmark::State& state, bool onLayer) {
    Brushing b(static_cast<int>(state.range(0)), onLayer);
    for (int i = 0; i < 30; ++i) {
        b.Frame();  // warm: the pool at its size, every texture made
    }
    for (auto _ : state) {
        b.Frame();
    }
    state.counters["stamps/frame"] = static_cast<double>(state.range(0));
}

void BM_StrokeOnPaintLayer(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_StrokeOnPaintLayer)->Arg(2)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_StrokeAsSprites(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_StrokeAsSprites)->Arg(2)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PaintOnly(benchmark::State& state) {
    Brushing b(static_cast<int>(state.range(0)), true);
    for (int i = 0; i < 5; ++i) {
        b.Frame();
    }
    // Shows the frame's stamps again and paints them, without the rest of the frame.
    const auto pool = b.draw->pooledStamps();
    for (const auto& s : pool) {
        s->SetActive(true);
    }
    for (auto _ : state) {
        b.paint->PaintNow();
    }
    for (const auto& s : pool) {
        s->SetActive(false);
    }
    state.counters["stamps"] = static_cast<double>(pool.size());
}
BENCHMARK(BM_PaintOnly)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
