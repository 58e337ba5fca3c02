/*
 * Gathers the registration calls of the separate scene and prefab sources into one function, so
 * start-up code needs a single call. Each call hands the engine what it needs to build a scene or
 * prefab later, under a name.
 */
#include "scenes/Scenes.h"

#include "scenes/DemoScene.h"
#include "scenes/PlaceholderScenes.h"
#include "scenes/TestLevelScene.h"
#include "scenes/TestMiniGameScene.h"
#include "scenes/levels/BrushTeethScene.h"
#include "scenes/levels/ColorBlockScene.h"
#include "scenes/levels/DentistScene.h"
#include "scenes/levels/FoodHealthScene.h"
#include "scenes/minigames/NinjaScene.h"
#include "scenes/minigames/ShotGameScene.h"
#include "scenes/prefabs/Hints.h"
#include "scenes/prefabs/LevelFrame.h"
#include "scenes/shell/EntranceScene.h"
#include "scenes/shell/LevelSelectScene.h"
#include "scenes/shell/SceneLoadingScene.h"

// A new scene's call belongs above the placeholder call, which leaves alone only the names that
// are already registered when it runs.
void RegisterAllScenes(engine::Engine& engine) {
    RegisterHintPrefabs(engine);
    RegisterLevelFramePrefabs(engine);
    RegisterDemoScene(engine);
    RegisterSceneLoading(engine);
    RegisterEntranceScene(engine);
    RegisterLevelSelectScene(engine);
    RegisterFoodHealthScene(engine);
    RegisterBrushTeethScene(engine);
    RegisterColorBlockScene(engine);
    RegisterDentistScene(engine);
    RegisterNinjaScene(engine);
    RegisterTestLevelScene(engine);
    RegisterTestMiniGameScene(engine);
    RegisterShotGameScene(engine);
    // Last: stand-ins for every game scene not registered above.
    RegisterPlaceholderScenes(engine);
}
