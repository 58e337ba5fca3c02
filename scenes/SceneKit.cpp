#include "scenes/SceneKit.h"

#include "engine/core/Camera.h"

engine::GameObject& AddMainCamera(engine::Scene& scene, float orthographicSize) {
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = orthographicSize;
    return cam;
}
