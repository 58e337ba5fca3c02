#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MessageEntity;

/// The dental-beauty level's controller. Each broken piece sends "OnBrokenTeethManager" once when it is set
/// in its gap and once when the laser has bonded it: 3 ends the first step (the tray with the pieces leaves,
/// "Step2" brings the laser), 6 ends the second ("Step3" brings the tray back with the braces). Braces put
/// on the teeth send "OnGearManager": the tray leaves and the gear shows; the gear ends the level. Each
/// step waits for its step diagram to finish before it starts. The level leaves "Levelindex" alone.
class DentalBeautyManager : public engine::Component {
public:
    /// World x of the tray while it offers the pieces or the braces, and where it leaves to.
    static constexpr float kTrayInX = -7.0f;
    static constexpr float kTrayOutX = -17.0f;
    /// World y of the laser's holder once it has come up.
    static constexpr float kLaserUpY = -3.31f;

    /// Editor-set: the laser's holder (below the screen until step 2), the gear (inactive until braces
    /// are on), the stage of steps 1 and 2, the stage of step 3, the tray, the gap the finger hint points
    /// at, and what shows with the step-3 stage (the braces on the tray).
    engine::Weak<engine::GameObject> _laser;
    engine::Weak<engine::GameObject> _gear;
    engine::Weak<engine::GameObject> _Toothfilling;
    engine::Weak<engine::GameObject> _Correctteeth;
    engine::Weak<engine::GameObject> _tray;
    engine::Weak<engine::GameObject> _brokenpoint;
    engine::Weak<engine::GameObject> _correct;

    /// "OnBrokenTeethManager" messages received.
    int _brokenteeth = 0;
    /// The step the next finished step diagram unlocks, 1 to 3.
    int _stepdiagram = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnBrokenTeethManager(const MessageEntity* msg);
    void OnGearManager(const MessageEntity* msg);
    void Announce(int step);
    void MoveTray(float x, float seconds);
};
