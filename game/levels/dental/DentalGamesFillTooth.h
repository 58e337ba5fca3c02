#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}
class MessageEntity;

/// The dentist level's controller. Every finished piece of work sends "OnAddToothFill"; the count moves the
/// level on: 2 (both cavities drilled) brings the needle, 4 (two shots) the filler, 8 (two cavities filled,
/// one message per faded layer) the clip, 10 (two bad teeth out) the tray with the good teeth, 12 (both
/// set) the gear, 14 (both screwed down) the end: "Levelindex" raised to 5 and, 2 s later,
/// "PLAY_GAMEOVER_ANIM" with Key "牙医游戏". Each step is announced by the step diagram first; the tool of
/// a step comes when the diagram has finished. Other counts do nothing.
class DentalGamesFillTooth : public engine::Component {
public:
    static constexpr const char* kLevelKey = "牙医游戏";
    static constexpr int kLevelindex = 5;
    /// World x of the tray while it offers the good teeth, and where it leaves to.
    static constexpr float kTrayInX = -7.38f;
    static constexpr float kTrayOutX = -17.38f;

    /// Editor-set: the four hand-held tools (the drill active from the start, the others inactive).
    engine::Weak<engine::GameObject> _drillers;
    engine::Weak<engine::GameObject> _needle;
    engine::Weak<engine::GameObject> _fillers;
    engine::Weak<engine::GameObject> _clips;
    /// Editor-set: the good teeth (inactive until "Step5") and the gear (inactive until both are set).
    std::array<engine::Weak<engine::GameObject>, 2> _niceteeth;
    engine::Weak<engine::GameObject> _gear;
    /// Editor-set: spots that get click hints: 4 and 5 the cavities to drill, 0 and 1 the holes to fill,
    /// which hold the anaesthetic spots (needle and filler steps), 2 and 3 the holders of the bad teeth
    /// (clip step).
    std::array<engine::Weak<engine::GameObject>, 6> _tips;
    /// Editor-set: 1 the sparkle after a step, 0 the final sparkle.
    std::array<engine::Weak<engine::ParticleSystem>, 2> _texiaos;
    /// Editor-set: the tray that brings the good teeth.
    engine::Weak<engine::GameObject> _tray;

    /// "OnAddToothFill" messages received.
    int _toothscount = 0;
    /// The step the next finished step diagram unlocks, 1 to 5.
    int _stepdiagram = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAddToothFill(const MessageEntity* msg);
    /// Sparkle, "闪亮1", and 1 s later the next step: its diagram, the hints on two spots, the old tool
    /// hidden.
    void FinishStep(int nextStep, int tipA, int tipB, engine::Weak<engine::GameObject> oldTool);
    void Announce(int step);
    void Hint(int tip);
};
