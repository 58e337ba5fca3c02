#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NinjaUI;

/// The ninja scene's controller: turns the screen to portrait, starts the clouds and the music, spawns the
/// level of the chosen button, draws the touch trail and decides each level's result (one per level: a
/// win when the timer ends, a loss when the ninja is hit).
class NinjaManager : public engine::Component {
public:
    /// One row of the level table, for level buttons 0 to 8.
    struct LevelSetting {
        float duration;      // seconds the ninja must survive
        int templateIndex;   // 0 sushi, 1 cat bombs, 2 cannons
        float time;          // spawn (or firing) interval, seconds
        int maxEnemy;        // cat bombs that come out at most
        const char* versus;  // the versus animation that opens it
    };
    static const std::array<LevelSetting, 9> kLevels;

    /// The manager of the loaded ninja scene; empty when there is none.
    static inline engine::Weak<NinjaManager> Instance;

    /// Editor-set.
    engine::Weak<engine::GameObject> Tips;  // the tutorial (NinjaTips), hidden at first
    std::vector<std::string> _levels;       // the three level templates (prefab names)
    std::string _drag;                      // the touch trail template
    std::array<engine::Weak<engine::GameObject>, 2> _clound;

    /// Found or made while playing.
    engine::Weak<NinjaUI> _ui;
    engine::Weak<engine::GameObject> _player;  // the running level's ninja
    engine::Weak<engine::GameObject> drag;     // the live touch trail
    bool _isDrag = false;                      // the touch trail is on
    engine::Weak<engine::GameObject> _level;   // the running level

    /// Starts the level of button `index`; button 0 shows the tutorial while it is due.
    void CreateLevel(int index);
    /// The ninja survived (the timer ended, or the tutorial's goal was reached).
    void SetNext();
    /// The ninja was hit.
    void SetAgainUI();

    /// Whether the running level has had its result (the later of a win and a loss in one level is
    /// ignored, so a level shows one panel and asks for one ad).
    bool resultDecided() const { return _resultDecided; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _resultDecided = false;
};
