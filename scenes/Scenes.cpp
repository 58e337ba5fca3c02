#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"

void RegisterAllScenes(engine::Engine& engine) {
    RegisterDemoScene(engine);
}
