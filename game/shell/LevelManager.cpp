/*
 * Opens level buttons according to a stored counter and sends a tap to the matching scene. Start
 * reads the counter into Levelindex, and OpenLevels turns that into the number of leading buttons
 * to animate and wire. Each completed animation comes back through LeveDB, which returns the open
 * figures to idle. RaiseLevelindex is static and works on the store alone, so a level can call it
 * without this manager; Levelindex picks up the change at the next Start.
 */
#include "game/shell/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/MessageCenter.h"
#include "game/shell/SceneMgr.h"

#include <algorithm>

namespace {

struct LevelEntry {
    const char* scene;
    const char* log;
    const char* animation;
};

// Rows follow button order: the tapped position indexes this table as well as Leve and _btnLv.
constexpr LevelEntry kLevelTable[LevelManager::kLevels] = {
    {"食物健康", "进入第一关", "Idle"},   {"刷牙游戏", "进入第二关", "Unlock"},
    {"色块游戏", "进入第三关", "Unlock"}, {"牙医游戏", "进入第四关", "Unlock"},
    {"牙齿美容", "进入第五关", "Unlock"},
};

}  // namespace

void LevelManager::RaiseLevelindex(engine::Engine& engine, std::int32_t value) {
    engine::KeyValueStore& store = engine.store();
    // With 3 stored, a value of 2 changes nothing and 4 is written, so replaying an early level
    // keeps later ones open.
    if (store.GetInt(kLevelindexKey) < value) {
        store.SetInt(kLevelindexKey, value);
        engine::Log::Info("第{}关", value);
    }
}

int LevelManager::OpenLevels() const {
    // The clamp keeps array indices valid: a counter of 7 opens 5 levels, a negative one opens
    // none.
    return std::clamp<int>(Levelindex, 0, kLevels);
}

void LevelManager::Start() {
    engine::KeyValueStore& store = engine().store();
    // Must precede the read into Levelindex below, so that a zero counter already opens the first
    // level in this visit.
    if (store.GetInt(kLevelindexKey) == 0) {
        store.SetInt(kLevelindexKey, 1);
    }
    MessageCenter::AddMsgListener(MsgKeys::AddLevelindex,
                                  DelMessageDelivery::Bind<&LevelManager::OnAddLevelindex>(this));
    Levelindex = store.GetInt(kLevelindexKey);
    const int n = OpenLevels();
    for (int k = 0; k < n; ++k) {
        if (engine::SkeletonFigure* figure = Leve[static_cast<size_t>(k)].Get()) {
            figure->Play("Idle", 0);
            figure->AddCompleteListener([this](engine::SkeletonFigure&, const std::string&) { LeveDB(); });
        }
    }
    // Runs after the idle loop, which would otherwise replace the unlock. With a counter of 3 the
    // newest level is Leve[2].
    if (Levebool && n > 0) {
        AudioManager::Instance().PlayEffect("关卡解锁瞬间");
        if (engine::SkeletonFigure* newest = Leve[static_cast<size_t>(n - 1)].Get()) {
            newest->Play("Unlock", 1);
        }
    }
    // Only open levels get a click handler; k is captured by value because the handler outlives
    // the loop.
    for (int k = 0; k < n; ++k) {
        if (engine::Button* button = _btnLv[static_cast<size_t>(k)].Get()) {
            button->onClick.Add([this, k] { OnLevelTapped(k); });
        }
    }
}

void LevelManager::OnLevelTapped(int position) {
    const LevelEntry& level = kLevelTable[position];
    AudioManager::Instance().PlayEffect("点击关卡");
    engine::Log::Info("{}", level.log);
    if (engine::SkeletonFigure* figure = Leve[static_cast<size_t>(position)].Get()) {
        figure->Play(level.animation, 1);
    }
    SceneMgr::Instance().LoadNextScene(level.scene);
}

void LevelManager::LeveDB() {
    const int n = OpenLevels();
    for (int k = 0; k < n; ++k) {
        if (engine::SkeletonFigure* figure = Leve[static_cast<size_t>(k)].Get()) {
            figure->Play("Idle", 0);
        }
    }
}

void LevelManager::OnAddLevelindex(const MessageEntity* msg) {
    // Read and dropped: the levels raise the stored counter themselves.
    if (msg != nullptr) {
        [[maybe_unused]] const int* value = msg->Get<int>(0);
    }
}

void LevelManager::OnDestroy() {
    // The sender of "AddLevelindex" is a level scene, so this scene is always gone by then: a handler left
    // behind would call into a destroyed manager.
    MessageCenter::RemoveMsgListener(MsgKeys::AddLevelindex,
                                     DelMessageDelivery::Bind<&LevelManager::OnAddLevelindex>(this));
}
