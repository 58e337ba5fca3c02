/*
 * Pauses and resumes a level and leads out of it by replay or by return to another scene. Pause
 * stops time and swaps the pause button for the panel, and Continue reverses that swap. Replay and
 * Return restart time and hide the panel but do not bring the pause button back, since the scene
 * is being replaced.
 */
#include "game/shell/GameUI.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/localisation/LanguageLocalization.h"
#include "game/shell/SceneMgr.h"

namespace {
constexpr const char* kButtonEffect = "按钮";
}  // namespace

void GameUI::Start() {
    // The engine's UI system keeps an event system of its own; a scene that finds none makes one.
    if (engine::EventSystem::current() == nullptr) {
        engine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    if (engine::Image* img = _img.Get()) {
        // The picture is set once here, at the start of the scene, not each time the panel opens.
        LanguageLocalization::ShowImg(*img);
    }
    // The panel takes the whole game away while it shows: the level beneath hears no pointer.
    if (engine::GameObject* ui = objUI.Get()) {
        engine::ModalPanel::Of(*ui);
    }
}

void GameUI::Pause() {
    // The orientation is read at each pause, so a device turned since the last one gets the
    // matching reference size. Continue does not restore the earlier size.
    if (auto* scaler = gameObject().GetComponent<engine::CanvasScaler>()) {
        const bool landscapeLeft =
            engine().screen().orientation() == engine::ScreenOrientation::LandscapeLeft;
        scaler->referenceResolution = landscapeLeft ? engine::Vec2{1920, 1080} : engine::Vec2{1080, 2340};
    }
    AudioManager::Instance().PlayEffect(kButtonEffect);
    engine().SetTimeScale(0);
    if (engine::GameObject* ui = objUI.Get()) {
        ui->SetActive(true);
    }
    if (engine::GameObject* button = objPauseButton.Get()) {
        button->SetActive(false);
    }
}

void GameUI::Continue() {
    AudioManager::Instance().PlayEffect(kButtonEffect);
    engine().SetTimeScale(1);
    if (engine::GameObject* ui = objUI.Get()) {
        ui->SetActive(false);
    }
    if (engine::GameObject* button = objPauseButton.Get()) {
        button->SetActive(true);
    }
}

void GameUI::Replay() {
    AudioManager::Instance().PlayEffect(kButtonEffect);
    // The time scale belongs to the engine, not to the scene, so it is reset here rather than left
    // to the reload.
    engine().SetTimeScale(1);
    engine().ReloadActiveScene();
    // The weak handle is looked up after the reload call, so a panel that is already gone is
    // simply skipped.
    if (engine::GameObject* ui = objUI.Get()) {
        ui->SetActive(false);
    }
    WaitToDoSomething::Instance().CancelAll();
}

void GameUI::Return(std::string sceneName) {
    AudioManager::Instance().PlayEffect(kButtonEffect);
    engine().SetTimeScale(1);
    SceneMgr::Instance().LoadNextScene(std::move(sceneName));
    if (engine::GameObject* ui = objUI.Get()) {
        ui->SetActive(false);
    }
}
