#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

class VoiceManager;

/// Tells scripted runs where they are: logs `opened` when its scene starts, and "<voiceLead> <line>" for
/// every voice line that starts while it lives, so that scenarios can wait for both.
class RunNotice : public engine::Component {
public:
    RunNotice(std::string opened, std::string voiceLead);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string opened_;
    std::string voiceLead_;
    engine::Weak<VoiceManager> voice_;
    int observer_ = 0;
};
