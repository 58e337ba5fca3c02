#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

/// One level's playfield: spawns its enemies by kind (1 rolling sushi, 2 bouncing cat bombs, 3 cannons)
/// and, when the level ends, bursts them and goes with everything in it.
class NinjaLevel : public engine::Component {
public:
    /// Local y the cat-bomb launcher rises to.
    static constexpr float kBulletBedY = -4.8f;

    /// Editor-set.
    std::array<engine::Sprite, 2> _fruitSprite;  // the two sushi pictures
    std::string _fruit;                          // the enemy template
    int _levelIndex = 1;
    engine::Weak<engine::GameObject> _bulletBed;  // the cat-bomb level's launcher
    std::string _warning;                         // the side-warning template
    std::string _texiao;                          // the burst template

    std::vector<engine::Weak<engine::GameObject>> _fruits;
    int _maxEnemy = 0;
    /// Cat-bomb spawn attempts so far.
    int _count = 0;

    /// Starts spawning: every `time` seconds (sushi, cat bombs), or the cannons' period.
    void SetStartLevel(float time, int maxEnemy);
    void EndLevel();
    /// One sushi from a random side, announced by a blinking warning.
    void CreateLevel1Fruit();
    /// The launcher shakes; a cat bomb walks in from a side unless `maxEnemy` came out already.
    void CreateLevel2Fruit();

private:
    engine::Routine Repeat(float first, float every, std::function<void()> action);
};
