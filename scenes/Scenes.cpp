#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"
#include "scenes/PlaceholderScenes.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/shell/SceneLoadingScene.h"

void RegisterAllScenes(engine::Engine& engine) {
    RegisterHintPrefabs(engine);
    RegisterDemoScene(engine);
    RegisterSceneLoading(engine);
    // Last: stand-ins for every game scene not registered above.
    RegisterPlaceholderScenes(engine);
}
