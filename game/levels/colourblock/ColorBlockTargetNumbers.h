#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/MessageEntity.h"

#include <array>
#include <string>
#include <vector>

/// The germ column of one colour-block level: `blockCount` germs laid in rows of five, one germ of each
/// colour per row in a random order, row k at local y = -2k, the whole column moving along y. The
/// column's first child is not a germ (the level's goal rides there) and is kept when the rows are
/// rebuilt for a replay.
class ColorBlockTargetNumbers : public engine::Component {
public:
    static constexpr int kLanes = 5;
    /// World units between two rows.
    static constexpr float kRowSpacing = 2;
    /// Seconds the column takes to glide back to its start on a replay.
    static constexpr float kAgainSeconds = 2;
    /// Seconds from a replay to the block's return.
    static constexpr float kPlayerBackSeconds = 1.8f;

    /// World units per second along +y (negative: the column comes down).
    float speed = 0.2f;
    /// How many germs the column spawns.
    int blockCount = 0;
    /// Prefab names: [0..4] the lane holders (each at its lane's local x), [5..9] the germs of colours
    /// "Block1" to "Block5".
    std::array<std::string, 10> targets;
    /// The colour order (0..4 by lane) of the row being built.
    std::vector<int> ranNumbers;
    /// Lane of the next germ, 0..4.
    int index = 0;
    /// Speed factor: 0 stopped, 1 normal, 10 while the block is pushed into the lower wall.
    float variable = 1;
    /// The column's world y when it was made.
    float selfY = 0;
    engine::TweenHandle tweener;
    /// Row offset: the next germ goes at local y = selfY - variableY.
    float variableY = 0;

    /// Spawns `blockCount` germs from lane `index` on.
    void SetTargetDB();
    /// "OnSetSpeedTarNum" (Value[0]: an int factor).
    void OnSetSpeed(const MessageEntity* msg);
    /// "OnAgainLevelTarNum": rebuild the rows, glide back, and bring the block back.
    void OnAgainLevel(const MessageEntity* msg);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LogRow() const;

    bool listening_ = false;
    int row_ = 0;  // the row being built, for the log
};
