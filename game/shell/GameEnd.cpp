/*
 * Answers the game-over message of a level by starting its finale. The message's key is looked up
 * in a fixed table that gives both a template index and three voice lines; the finale is then
 * spawned, its voices are started, and it is parented and coloured. The listener is registered in
 * Awake and removed in OnDestroy.
 */
#include "game/shell/GameEnd.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/audio/VoiceManager.h"
#include "game/core/MessageCenter.h"
#include "game/shell/Game_Animations.h"

namespace {

constexpr MsgKey kMessage = MsgKeys::PLAY_GAMEOVER_ANIM;

struct FinaleRow {
    const char* key;
    std::array<const char*, 3> voices;
};

// The row's position is also the index into prefAnimations, so reordering rows here means
// reordering the editor's list as well.
constexpr std::array<FinaleRow, 5> kFinales{{
    {"食物健康", {"59", "60", "61"}},
    {"刷牙游戏", {"62", "63", "64"}},
    {"色块游戏", {"65", "66", "67"}},
    {"牙医游戏", {"68", "69", "70"}},
    {"美容游戏", {"71", "72", "73"}},
}};

}  // namespace

// Fills both outputs only on a match and leaves them untouched otherwise. "色块游戏" sets the index to
// 2 and the voices to "65", "66", "67".
bool GameEnd::FinaleFor(const std::string& key, std::size_t& templateIndex,
                        std::vector<std::string>& voices) {
    for (std::size_t i = 0; i < kFinales.size(); ++i) {
        if (key == kFinales[i].key) {
            templateIndex = i;
            voices.assign(kFinales[i].voices.begin(), kFinales[i].voices.end());
            return true;
        }
    }
    return false;
}

void GameEnd::Awake() {
    MessageCenter::AddMsgListener(kMessage, DelMessageDelivery::Bind<&GameEnd::OnPlayGameOverAnim>(this));
}

void GameEnd::OnDestroy() {
    MessageCenter::RemoveMsgListener(kMessage, DelMessageDelivery::Bind<&GameEnd::OnPlayGameOverAnim>(this));
}

void GameEnd::OnPlayGameOverAnim(const MessageEntity* msg) {
    // A missing message or a message without a key becomes an empty string, which matches no row
    // and ends in the log line below.
    const std::string key = msg != nullptr && msg->Key ? *msg->Key : std::string();
    std::size_t index = 0;
    std::vector<std::string> voices;
    if (!FinaleFor(key, index, voices)) {
        engine::Log::Info("结束动画：没有关卡“{}”的结束动画", key);
        return;
    }
    engine::Log::Info("结束动画：{}", key);
    // Checked before anything starts, so a template list that is too short plays no voices either.
    if (index >= prefAnimations.size()) {
        engine::Log::Warning("结束动画：没有第{}个模板", index + 1);
        return;
    }
    engine::GameObject* spawned = engine().Instantiate(prefAnimations[index]);
    _obj = spawned;
    if (VoiceManager* voice = VoiceManager::Instance.Get()) {
        // A clean start: a level line still playing would otherwise carry on the shared list position and
        // mix its own lines into the finale's, or end the finale's list early.
        voice->StopDelayCallVoices();
        voice->PlayVoices(voices);
    }
    if (spawned == nullptr) {
        return;  // the engine logged the unknown template
    }
    spawned->SetParent(&gameObject(), false);

    // Both numbers are drawn even when a list is empty; the empty() checks below keep such a draw
    // from being used as an index.
    engine::Random& random = engine().random();
    const int colorIndex = random.Range(0, static_cast<int>(colors.size()));
    const int btnColorIndex = random.Range(0, static_cast<int>(BtnColors.size()));
    // A template without this component still appears and keeps its own colours.
    Game_Animations* finale = spawned->GetComponent<Game_Animations>();
    if (finale == nullptr) {
        return;
    }
    if (!colors.empty()) {
        finale->SetColor(colors[static_cast<std::size_t>(colorIndex)]);
    }
    if (!BtnColors.empty()) {
        finale->SetBtnColor(BtnColors[static_cast<std::size_t>(btnColorIndex)]);
    }
}
