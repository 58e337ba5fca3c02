#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/MessageEntity.h"

#include <array>
#include <vector>

namespace engine {
class Button;
class SkeletonFigure;
class Text;
}  // namespace engine

/// The colour-block scene "色块游戏": ten levels played one after another, the score, the boss, and the
/// victory and failure panels with their buttons. Winning the first level opens the next level of the
/// path and plays the path's finale; winning the tenth goes back to level selection.
class ColorBlockManager : public engine::Component {
public:
    static constexpr int kLevelCount = 10;
    static constexpr const char* kSceneName = "色块游戏";
    /// Seconds from the tenth victory panel to level selection.
    static constexpr float kAllDoneDelay = 2;

    /// The first win's step (unlock, finale) is still to come in this run; cleared once it has happened.
    static inline bool gamebool = true;

    /// Editor-set: the ten level roots (only the first active at the start).
    std::vector<engine::Weak<engine::GameObject>> Levels;
    /// Editor-set: the next-level button (victory panel) and the play-again button (failure panel).
    engine::Weak<engine::Button> nextLevel;
    engine::Weak<engine::Button> againLevel;
    /// Editor-set: [0] the boss seen during play; [1] the boss shown for its death.
    std::array<engine::Weak<engine::SkeletonFigure>, 2> bossDB;
    /// Editor-set: [0] the score, [1] the level number, [2] the level's target (20 + 10 x level index).
    std::array<engine::Weak<engine::Text>, 3> fractionUI;
    /// Editor-set: [0] the victory panel, [1] the failure panel.
    std::array<engine::Weak<engine::GameObject>, 2> nextUI;
    /// Editor-set: the two buttons that return to level selection.
    std::array<engine::Weak<engine::Button>, 2> _returnbtns;

    /// Rows cleared in this level.
    int fraction = 0;
    /// The level in play, 0..9.
    int levelindex = 0;
    /// Lets the victory line be logged once per win.
    bool nextLevelbool = true;

    /// The next-level button.
    void OnNextLevel();
    /// The play-again button.
    void OnAgainLevel();
    /// The return buttons.
    void LevelReturnbtns();

    /// The target shown for level index `index`.
    static int TargetOf(int index) { return index * 10 + 20; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevel(const MessageEntity* msg);
    void OnAddFraction(const MessageEntity* msg);
    void OnLevelUI();
    void ShowLevelLabels();
    void ShowScore();

    int levelUIListener_ = 0;
};
