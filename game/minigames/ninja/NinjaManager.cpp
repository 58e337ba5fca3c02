/*
 * Runs the ninja scene from level start to result. CreateLevel clears the result flag, spawns the
 * template named by the kLevels row and keeps handles to the level and its player. SetNext (win)
 * and SetAgainUI (loss) both test and set _resultDecided, so whichever comes first settles the
 * level and the other returns at once. Update draws the touch trail apart from this, once the
 * first CreateLevel has switched it on.
 */
#include "game/minigames/ninja/NinjaManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenPoint.h"
#include "game/audio/AudioManager.h"
#include "game/core/WaitToDoSomething.h"
#include "game/minigames/ninja/NinjaLevel.h"
#include "game/minigames/ninja/NinjaPlayer.h"
#include "game/minigames/ninja/NinjaTips.h"
#include "game/minigames/ninja/NinjaUI.h"

// Buttons go in threes: the template repeats every three rows and the duration rises from 10 to 15
// to 20 s. Row 7, for example, is cat bombs for 20 s, one every 2 s, three at most. Rows with
// maxEnemy 0 belong to kinds that don't read it.
const std::array<NinjaManager::LevelSetting, 9> NinjaManager::kLevels = {{
    {10, 0, 3, 0, "NinjiaVsSushi"},
    {10, 1, 3, 2, "NinjiaVsCatBomb"},
    {10, 2, 3, 0, "NinjiaVsCannon"},
    {15, 0, 3, 0, "NinjiaVsSushi"},
    {15, 1, 2, 2, "NinjiaVsCatBomb"},
    {15, 2, 3, 0, "NinjiaVsCannon"},
    {20, 0, 2.5f, 0, "NinjiaVsSushi"},
    {20, 1, 2, 3, "NinjiaVsCatBomb"},
    {20, 2, 3, 0, "NinjiaVsCannon"},
}};

namespace {

// The clouds cross the sky in a whole number of seconds from this range, both at the same pace.
constexpr int kCloudSecondsMin = 15;
constexpr int kCloudSecondsMax = 19;
constexpr float kCloudEndX[2] = {5, -5};
constexpr float kWinPanelDelay = 1;

}  // namespace

void NinjaManager::Awake() {
    Instance = this;
    engine().screen().SetOrientation(engine::ScreenOrientation::Portrait);
}

void NinjaManager::Start() {
    if (engine::GameObject* canvas = engine().Find("Canvas")) {
        _ui = canvas->GetComponent<NinjaUI>();
    }
    const int seconds = engine().random().Range(kCloudSecondsMin, kCloudSecondsMax + 1);
    for (size_t i = 0; i < _clound.size(); ++i) {
        if (engine::GameObject* cloud = _clound[i].Get()) {
            // Each lap ends at kCloudEndX and restarts from the cloud's starting place, so the two
            // clouds cross in opposite directions without end.
            engine::Tweens::MoveX(cloud->transform(), kCloudEndX[i], static_cast<float>(seconds))
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
        }
    }
    AudioManager::Instance().PlayBGM("BGM");
}

void NinjaManager::OnDestroy() {
    // If another manager has taken over Instance in the meantime, its handle must survive this
    // one's destruction.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void NinjaManager::CreateLevel(int index) {
    AudioManager::Instance().PlayBGM("背景");
    _isDrag = true;
    engine::Log::Info("创建关卡{}", index);
    // Cleared before the tutorial branch, because the tutorial also ends through SetNext and needs
    // an undecided result.
    _resultDecided = false;
    if (index == 0 && NinjaTips::TipsBool) {
        if (engine::GameObject* tips = Tips.Get()) {
            tips->SetActive(true);
        }
        return;
    }
    if (index < 0 || index >= static_cast<int>(kLevels.size())) {
        return;
    }
    const LevelSetting& setting = kLevels[static_cast<size_t>(index)];
    // _levels is filled in the editor and may hold fewer templates than the table refers to.
    if (setting.templateIndex >= static_cast<int>(_levels.size())) {
        return;
    }
    engine::GameObject* level = engine().Instantiate(_levels[static_cast<size_t>(setting.templateIndex)]);
    if (level == nullptr) {
        return;
    }
    _level = level;
    if (auto* spawner = level->GetComponent<NinjaLevel>()) {
        spawner->SetStartLevel(setting.time, setting.maxEnemy);
    }
    // SetNext needs this handle to take the ninja out of the level before the level is destroyed.
    _player = level->FindChild("玩家");
}

void NinjaManager::SetNext() {
    if (_resultDecided) {
        return;
    }
    _resultDecided = true;
    engine::GameObject* player = _player.Get();
    if (player != nullptr) {
        // The ninja stays on, standing, while its level goes.
        player->SetParent(&gameObject());
        if (auto* body = player->GetComponent<engine::Rigidbody2D>()) {
            // A static body is no longer moved by gravity or forces, so the ninja stays where it
            // stood.
            body->SetBodyType(engine::RigidbodyType2D::Static);
        }
        if (auto* ninja = player->GetComponent<NinjaPlayer>()) {
            ninja->StopRunAud();
        }
    }
    NinjaUI* ui = _ui.Get();
    // The tutorial goes straight to its next panel, without ending a level or waiting for bursts.
    if (ui != nullptr && ui->TutorialRunning()) {
        ui->SetNextUI();
        return;
    }
    if (engine::GameObject* level = _level.Get()) {
        engine::Log::Info("{}", level->name());
        if (auto* spawner = level->GetComponent<NinjaLevel>()) {
            spawner->EndLevel();
        }
    }
    if (player != nullptr) {
        if (auto* ninja = player->GetComponent<NinjaPlayer>()) {
            // Only the NinjaPlayer component goes; the object stays as a standing figure.
            engine().Destroy(*ninja);
        }
    }
    engine::Weak<NinjaUI> weakUi(ui);
    // The second's delay lets the bursts show before the win panel. The UI is held weakly, as it
    // may be gone by then.
    WaitToDoSomething::Instance().WaitForTimeToDo(kWinPanelDelay, *this, [weakUi] {
        AudioManager::Instance().PlayEffect("赢");
        if (NinjaUI* u = weakUi.Get()) {
            u->SetNextUI();
        }
    });
}

void NinjaManager::SetAgainUI() {
    if (_resultDecided) {
        return;
    }
    _resultDecided = true;
    AudioManager::Instance().StopEffect("跑");
    if (NinjaUI* ui = _ui.Get()) {
        ui->SetAgainUI();
    }
}

void NinjaManager::Update() {
    if (!_isDrag) {
        return;
    }
    const engine::Input& input = engine().input();
    // The 10 added to z offsets a camera at z -10, the home NinjaCannon returns it to, so a point
    // at the camera's depth lands at z 0.
    const engine::Vec3 at =
        engine::ScreenToWorld(engine(), input.mousePosition(), 0) + engine::Vec3{0, 0, 10};
    // Testing for a live trail keeps a second press from replacing the handle and leaving the
    // first trail behind.
    if (input.GetMouseButtonDown() && !drag) {
        drag = engine().Instantiate(_drag, at, engine::Quat::Identity());
    }
    if (engine::GameObject* trail = drag.Get()) {
        if (input.GetMouseButton()) {
            trail->transform().SetPosition(at);
        }
        if (input.GetMouseButtonUp()) {
            // This comes after the creation above, so a press and release within one frame still
            // cleans up its trail.
            engine().Destroy(*trail);
            drag.Reset();
        }
    }
}
