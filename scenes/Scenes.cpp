#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"
#include "scenes/PlaceholderScenes.h"
#include "scenes/levels/FoodHealthScene.h"
#include "scenes/shell/SceneLoadingScene.h"

void RegisterAllScenes(engine::Engine& engine) {
    RegisterDemoScene(engine);
    RegisterSceneLoading(engine);
    RegisterFoodHealthScene(engine);
    // Last: stand-ins for every game scene not registered above.
    RegisterPlaceholderScenes(engine);
}
