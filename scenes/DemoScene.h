#pragma once

namespace engine {
class Engine;
}

/// The demo scene "Demo": a camera, a bobbing figure, a button that shows a star, a toothbrush to drag.
/// It counts its starts in the store ("DemoRuns") and the button's taps ("DemoTaps").
void RegisterDemoScene(engine::Engine& engine);
