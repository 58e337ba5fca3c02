#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

/// The finale listener of a path level: on "PLAY_GAMEOVER_ANIM" with a level key it spawns that level's
/// finale under its own object, colours it at random and plays the level's three closing voice lines.
///
///   Key         template              voices
///   "食物健康"   prefAnimations[0]     "59", "60", "61"
///   "刷牙游戏"   prefAnimations[1]     "62", "63", "64"
///   "色块游戏"   prefAnimations[2]     "65", "66", "67"
///   "牙医游戏"   prefAnimations[3]     "68", "69", "70"
///   "美容游戏"   prefAnimations[4]     "71", "72", "73"
///
/// A key outside the table (or none) is logged and nothing happens.
class GameEnd : public engine::Component {
public:
    /// Editor-set: candidate colours of the finale's images and of its skip button (an empty list keeps
    /// the template's colours), and the five finale templates (prefab names) in path order.
    std::vector<engine::Color> colors;
    std::vector<engine::Color> BtnColors;
    std::vector<std::string> prefAnimations;

    /// The finale spawned last.
    engine::Weak<engine::GameObject> _obj;

    /// The table's row for `key`: the index into prefAnimations and the voice list; false for other keys.
    static bool FinaleFor(const std::string& key, std::size_t& templateIndex,
                          std::vector<std::string>& voices);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayGameOverAnim(const MessageEntity* msg);
};
