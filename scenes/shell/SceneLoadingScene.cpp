/*
 * Registers a scene builder that sets up a camera, a background and an animated mascot, then hands
 * the mascot's figure to the controller that drives it.
 */
#include "scenes/shell/SceneLoadingScene.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "game/shell/SceneLoadingCtrl.h"
#include "scenes/SceneKit.h"

void RegisterSceneLoading(engine::Engine& engine) {
    engine.RegisterScene("SceneLoading", [](engine::Scene& scene) {
        AddMainCamera(scene);
        AddSprite(scene, "背景", "Sprite/Loading/背景", {0, 0, 0}, -10);

        engine::GameObject& mascot = scene.CreateObject("豆丁");
        mascot.transform().SetPosition({0, -2.6f, 0});
        auto& figure = mascot.AddComponent<engine::SkeletonFigure>("Figures/Mascot");
        figure.SetSortingOrder(5);
        figure.Play("Jump", -1);  // its starting animation; the controller plays it again when loading starts

        // The controller comes after the figure because it is given that figure's address; without
        // it, it would have no animation to replay.
        engine::GameObject& ctrlObj = scene.CreateObject("SceneLoadingCtrl");
        auto& ctrl = ctrlObj.AddComponent<SceneLoadingCtrl>();
        ctrl._bone = &figure;
    });
}
