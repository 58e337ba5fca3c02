/*
 * Runs the colour-block scene from messages and button clicks. A score message adds a point; a
 * level message carries a win or a loss. A win plays the boss's death, and the end of that
 * animation opens the victory panel, whose button resets the score and swaps the level roots. A
 * loss opens the failure panel at once, and its button announces a retry of the same level.
 * `levelindex` ties labels, roots and the end test together and moves on only in `OnNextLevel`.
 */
#include "game/levels/colourblock/ColorBlockManager.h"

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/core/WaitToDoSomething.h"
#include "game/shell/LevelManager.h"
#include "game/shell/SceneMgr.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

void SetActive(const engine::Weak<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* o = obj.Get()) {
        o->SetActive(active);
    }
}

void SetText(const engine::Weak<engine::Text>& label, int value) {
    if (engine::Text* t = label.Get()) {
        t->text = std::to_string(value);
    }
}

void Bind(const engine::Weak<engine::Button>& button, std::function<void()> onClick) {
    if (engine::Button* b = button.Get()) {
        b->onClick.Add(std::move(onClick));
    }
}

void ShowPlayer(bool show) {
    const MessageEntity msg(std::nullopt, {show});
    MessageCenter::DispatchMessage(MsgKeys::OnSetPlayerActive, msg);
}

}  // namespace

void ColorBlockManager::Start() {
    MessageCenter::AddMsgListener(MsgKeys::OnLevelManager,
                                  DelMessageDelivery::Bind<&ColorBlockManager::OnLevel>(this));
    MessageCenter::AddMsgListener(MsgKeys::OnAddFractionManager,
                                  DelMessageDelivery::Bind<&ColorBlockManager::OnAddFraction>(this));
    if (VoiceManager* voices = VoiceManager::Instance.Get()) {
        voices->PlayVoices(std::vector<std::string>{"拖动色块匹配颜色消灭牙斑菌吧"});
    }
    ShowLevelLabels();
    // The buttons hold these callbacks, so they capture a weak handle: a click after the manager
    // is gone does nothing.
    engine::Weak<ColorBlockManager> self(this);
    for (const auto& button : _returnbtns) {
        Bind(button, [self] {
            if (ColorBlockManager* m = self.Get()) {
                m->LevelReturnbtns();
            }
        });
    }
    Bind(nextLevel, [self] {
        if (ColorBlockManager* m = self.Get()) {
            m->OnNextLevel();
        }
    });
    Bind(againLevel, [self] {
        if (ColorBlockManager* m = self.Get()) {
            m->OnAgainLevel();
        }
    });
}

void ColorBlockManager::OnDestroy() {
    MessageCenter::ClearMsgListener();
}

void ColorBlockManager::ShowLevelLabels() {
    // Players count from 1: index 0 shows level 1 with target 20, index 9 shows level 10 with
    // target 110.
    SetText(fractionUI[1], levelindex + 1);
    SetText(fractionUI[2], TargetOf(levelindex));
}

void ColorBlockManager::ShowScore() {
    SetText(fractionUI[0], fraction);
}

void ColorBlockManager::OnAddFraction(const MessageEntity*) {
    // The message's content is ignored; each message is worth one point.
    fraction += 1;
    ShowScore();
    if (engine::Text* score = fractionUI[0].Get()) {
        engine::Tweens::PunchScale(score->transform(), {0.2f, 0.2f, 0}, 0.6f, 10, 1);
    }
}

void ColorBlockManager::OnLevel(const MessageEntity* msg) {
    const bool* won = msg != nullptr ? msg->Get<bool>(0) : nullptr;
    // A message without a bool counts as neither a win nor a loss.
    if (won == nullptr) {
        return;
    }
    if (!*won) {
        SetActive(nextUI[1], true);
        engine::Log::Info("失败");
        return;
    }
    ShowPlayer(false);
    engine::SkeletonFigure* dying = bossDB[1].Get();
    if (dying != nullptr) {
        dying->gameObject().SetActive(true);
    }
    // Both figures play the death, but only the end of the second one's animation opens the
    // victory panel.
    for (const auto& boss : bossDB) {
        if (engine::SkeletonFigure* b = boss.Get()) {
            b->Play("Die", 1);
        }
    }
    // Attached once: the panel comes once per death however many levels were won.
    if (dying != nullptr && levelUIListener_ == 0) {
        levelUIListener_ =
            dying->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { OnLevelUI(); });
    }
}

void ColorBlockManager::OnLevelUI() {
    SetActive(nextUI[0], true);
    if (nextLevelbool) {
        engine::Log::Info("胜利");
        nextLevelbool = false;
    }
    // The index is zero-based, so an odd one is an even level number: index 1 is level 2.
    if (levelindex % 2 == 1) {
        engine::Log::Info("------色块游戏偶数关卡胜利广告-------");
    }
    if (levelindex >= kLevelCount - 1) {
        const MessageEntity done(std::nullopt, {3});
        // Sent before the listeners are cleared below, or nobody would be left to receive it.
        MessageCenter::DispatchMessage(MsgKeys::AddLevelindex, done);
        engine::Log::Info("已经完成所有关卡");
        MessageCenter::ClearMsgListener();
        WaitToDoSomething::Instance().WaitForTimeToDo(kAllDoneDelay, *this,
                                                      [this] { engine().LoadSceneAsync("关卡选择"); });
    }
}

void ColorBlockManager::OnNextLevel() {
    // At index 9 there is no next level: the victory panel stays up until the delayed scene
    // change.
    if (levelindex > kLevelCount - 2) {
        return;
    }
    // Takes back the hiding done in `OnLevel` when the level was won.
    ShowPlayer(true);
    fraction = 0;
    nextLevelbool = true;
    ShowScore();
    if (engine::SkeletonFigure* boss = bossDB[0].Get()) {
        boss->Play("Idle", 0);
    }
    SetActive(nextUI[0], false);
    if (engine::SkeletonFigure* dying = bossDB[1].Get()) {
        dying->gameObject().SetActive(false);
    }
    // Kept because the index moves on before the first-level test below, which asks about the
    // level just finished.
    const int old = levelindex;
    if (static_cast<size_t>(old) < Levels.size()) {
        SetActive(Levels[static_cast<size_t>(old)], false);
    }
    levelindex += 1;
    // The first win of the run opens the next level of the path and plays the finale, once: later first
    // levels go on to the second, so that every level of the scene can be reached.
    if (old == 0 && gamebool) {
        // The flag is static and outlives this component, so winning the first level again after a
        // scene reload skips this block.
        gamebool = false;
        AudioManager::Instance().PlayBGM("BGM3");
        LevelManager::RaiseLevelindex(engine(), 4);
        engine::Log::Info("已经完成第一关");
        const MessageEntity over(kSceneName, {});
        MessageCenter::DispatchMessage(MsgKeys::PLAY_GAMEOVER_ANIM, over);
    }
    ShowLevelLabels();
    if (static_cast<size_t>(levelindex) < Levels.size()) {
        SetActive(Levels[static_cast<size_t>(levelindex)], true);
    }
    engine::Log::Info("色块关卡 {}", levelindex);
}

// A loss changes neither the player's visibility, the bosses nor `levelindex`, so there is nothing
// of those to restore here.
void ColorBlockManager::OnAgainLevel() {
    fraction = 0;
    ShowScore();
    SetActive(nextUI[1], false);
    const MessageEntity speed(std::nullopt, {1});
    MessageCenter::DispatchMessage(MsgKeys::OnSetSpeedTarNum, speed);
    MessageCenter::DispatchMessage(MsgKeys::OnAgainLevelTarNum, nullptr);
}

void ColorBlockManager::LevelReturnbtns() {
    SceneMgr::Instance().LoadNextScene("关卡选择");
}
